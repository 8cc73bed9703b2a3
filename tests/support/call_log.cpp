/*
 * Turns the calls a CallLog recorded into text lines that tests compare with tables. DescribeCall
 * writes the kind, the member name and each argument as a short type name plus its recorded value
 * text. Lines, ReachedLines and AnyReached all walk the calls in the order they were recorded, the
 * last two looking only at calls flagged as reached.
 */
#include "call_log.h"

#include <oaidl.h>

namespace {

// Maps a variant type to its short name; any type not listed becomes "VT" plus its number, so
// VT_I2 (2) reads "VT2".
std::string TypeName(unsigned short type) {
    switch (type) {
    case VT_EMPTY:
        return "EMPTY";
    case VT_I4:
        return "I4";
    case VT_R8:
        return "R8";
    case VT_BSTR:
        return "BSTR";
    case VT_BOOL:
        return "BOOL";
    case VT_ERROR:
        return "ERROR";
    case VT_DISPATCH:
        return "DISPATCH";
    case VT_UNKNOWN:
        return "UNKNOWN";
    // Only this exact pair matches; a by-reference type of any other kind falls through to the
    // default.
    case VT_BYREF | VT_VARIANT:
        return "VARIANT*";
    default:
        // How the client lays out an array's elements is its own affair; the
        // application sees an array either way.
        return (type & VT_ARRAY) ? "ARRAY" : "VT" + std::to_string(type);
    }
}

const char* KindName(CallKind kind) {
    switch (kind) {
    case CallKind::Get:
        return "get";
    case CallKind::Call:
        return "call";
    case CallKind::Put:
        return "put";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

} // namespace

std::string DescribeCall(const CallRecord& call) {
    // Arguments are joined with ", ", so a call with no arguments prints as "get Name()".
    std::string line = std::string(KindName(call.kind)) + " " + call.member + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += TypeName(call.args[i].type) + " " + call.args[i].value;
    }
    return line + ")";
}

std::vector<std::string> CallLog::Lines() const {
    std::vector<std::string> lines;
    for (const CallRecord& call : calls)
        lines.push_back(DescribeCall(call));
    return lines;
}

// Same order as Lines, but calls whose reached flag is false are left out.
std::vector<std::string> CallLog::ReachedLines() const {
    std::vector<std::string> lines;
    for (const CallRecord& call : calls)
        if (call.reached)
            lines.push_back(DescribeCall(call));
    return lines;
}

bool CallLog::AnyReached() const {
    for (const CallRecord& call : calls)
        if (call.reached)
            return true;
    return false;
}
