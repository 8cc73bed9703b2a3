/*
 * Builds call arguments and turns them into automation values. The arg factories each set one kind
 * and its matching field. Run passes them to DispatchCall, where MakeArgumentValue fills each
 * outgoing VARIANT. MakeSentValues then marks any that stayed VT_EMPTY with MakeMissingArgument.
 */
#include "platform/automation/argument_value.h"

#include <utility>

#include "platform/automation/bstr_text.h"

namespace arg {

Arg Int(int value) {
    Arg a;
    a.kind = Arg::Kind::Integer;
    a.integer = value;
    return a;
}

Arg Dbl(double value) {
    Arg a;
    a.kind = Arg::Kind::Double;
    a.number = value;
    return a;
}

Arg Bool(bool value) {
    Arg a;
    a.kind = Arg::Kind::Bool;
    a.flag = value;
    return a;
}

Arg Text(const HeapText& value) {
    Arg a;
    a.kind = Arg::Kind::Text;
    a.text = value;
    return a;
}

Arg Var(const VariantCell& value) {
    Arg a;
    a.kind = Arg::Kind::Variant;
    // Only a pointer to the cell is kept, so the cell must outlive the call; its value is read
    // when the call converts it, not here.
    a.variant = &value;
    return a;
}

Arg Omitted() {
    return Arg();
}

} // namespace arg

HRESULT MakeArgumentValue(const Arg& argument, VARIANT* out) {
    switch (argument.kind) {
    // Nothing is written, so `out` stays as cleared (VT_EMPTY), which MakeSentValues then sends as
    // a missing argument.
    case Arg::Kind::Omitted:
        return S_OK;
    case Arg::Kind::Integer:
        out->vt = VT_I4;
        out->lVal = argument.integer;
        return S_OK;
    case Arg::Kind::Double:
        out->vt = VT_R8;
        out->dblVal = argument.number;
        return S_OK;
    case Arg::Kind::Bool:
        out->vt = VT_BOOL;
        out->boolVal = argument.flag ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case Arg::Kind::Text: {
        BSTR text = BstrFromText(argument.text);
        if (text == nullptr)
            return E_OUTOFMEMORY;
        out->vt = VT_BSTR;
        out->bstrVal = text;
        return S_OK;
    }
    case Arg::Kind::Variant:
        if (argument.variant == nullptr)
            return S_OK;
        // VariantCopyInd follows a by-reference value, so the copy holds the value itself; the
        // const_cast only fits its non-const signature.
        return VariantCopyInd(out, const_cast<VARIANT*>(&argument.variant->Value()));
    }
    return E_INVALIDARG;
}

void MakeMissingArgument(VARIANT* out) {
    out->vt = VT_ERROR;
    out->scode = DISP_E_PARAMNOTFOUND;
}
