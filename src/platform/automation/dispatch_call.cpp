#include "platform/automation/dispatch_call.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <wrl/client.h>

#include "platform/automation/argument_value.h"
#include "platform/automation/bstr_text.h"
#include "platform/automation/member_lookup.h"
#include "platform/automation/scoped_variant.h"

using Microsoft::WRL::ComPtr;

namespace {

// A call whose object is an empty cell never leaves the process.
const HRESULT emptyObject = OLE_E_BLANK;

// The arguments of one Invoke, kept last first as DISPPARAMS wants them but indexed
// in the caller's order. `sent_` owns every value passed by value; `referents_` own
// what a by-reference argument points to, so clearing `sent_` never frees those.
class OutgoingArguments {
  public:
    explicit OutgoingArguments(size_t count) : sent_(count), referents_(new ScopedVariant[count]) {
        for (VARIANT& v : sent_)
            VariantInit(&v);
    }
    ~OutgoingArguments() {
        for (VARIANT& v : sent_)
            VariantClear(&v);
    }
    OutgoingArguments(const OutgoingArguments&) = delete;
    OutgoingArguments& operator=(const OutgoingArguments&) = delete;

    size_t Count() const { return sent_.size(); }
    VARIANT& Sent(size_t i) { return sent_[sent_.size() - 1 - i]; }
    const VARIANT& Sent(size_t i) const { return sent_[sent_.size() - 1 - i]; }
    VARIANT* LastFirst() { return sent_.empty() ? nullptr : sent_.data(); }

    // The parameter is declared by reference: point the argument at a value of the
    // declared type kept aside. A missing argument goes out unchanged, and a value
    // that cannot be pointed to as the declared type goes out as it is.
    void PassByReference(size_t i, const ParameterShape& shape) {
        VARIANT& argument = Sent(i);
        if (argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND)
            return;
        VARIANT* referent = referents_[i].get();
        if (shape.pointee == VT_VARIANT) {
            *referent = argument;
            VariantInit(&argument);
            argument.vt = VT_BYREF | VT_VARIANT;
            argument.pvarVal = referent;
            return;
        }
        if (shape.pointee == VT_SAFEARRAY || (shape.pointee & VT_ARRAY)) {
            if (!(argument.vt & VT_ARRAY))
                return;
            *referent = argument;
            VariantInit(&argument);
            argument.vt = static_cast<VARTYPE>(VT_BYREF | referent->vt);
            argument.pparray = &referent->parray;
            return;
        }
        if (FAILED(VariantChangeType(referent, &argument, 0, shape.pointee)))
            return;
        VariantClear(&argument);
        argument.vt = static_cast<VARTYPE>(VT_BYREF | referent->vt);
        // Every by-reference member of the VARIANT union points at the same place.
        argument.byref = shape.pointee == VT_DECIMAL ? static_cast<void*>(&referent->decVal)
                                                     : static_cast<void*>(&referent->lVal);
    }

  private:
    std::vector<VARIANT> sent_;
    std::unique_ptr<ScopedVariant[]> referents_;
};

// How many of the arguments go out: omitted ones at the end are not sent at all.
// A written value always goes out, after its index arguments.
size_t CountSent(const Arg* args, size_t count, CallKind kind) {
    const size_t fixedTail = kind == CallKind::Put && count > 0 ? 1 : 0;
    size_t sent = count - fixedTail;
    while (sent > 0 && args[sent - 1].kind == Arg::Kind::Omitted)
        --sent;
    return sent + fixedTail;
}

// The declared parameter an argument lands on, or nullptr for an argument that the
// variable argument list or nothing takes. A written value is the last parameter.
const ParameterShape* ParameterFor(const BoundMember& member, size_t index, size_t sent,
                                   bool namedValue) {
    const size_t declared = member.parameters.size();
    const size_t fixed = member.takesVarargs ? declared - 1 : declared;
    if (namedValue && index + 1 == sent)
        return declared > 0 ? &member.parameters[declared - 1] : nullptr;
    return index < fixed ? &member.parameters[index] : nullptr;
}

HRESULT MakeSentValues(const Arg* args, size_t sent, OutgoingArguments& outgoing) {
    for (size_t i = 0; i < sent; ++i) {
        VARIANT& value = outgoing.Sent(i);
        const HRESULT hr = MakeArgumentValue(args[i], &value);
        if (FAILED(hr))
            return hr;
        if (value.vt == VT_EMPTY)
            MakeMissingArgument(&value);
    }
    return S_OK;
}

bool IsWrite(WORD invokeFlags) {
    return (invokeFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}

void RecordArguments(const OutgoingArguments& outgoing, CallRecord* record) {
    if (record == nullptr)
        return;
    record->args.clear();
    for (size_t i = 0; i < outgoing.Count(); ++i) {
        SentArg sentArg;
        sentArg.type = outgoing.Sent(i).vt;
        sentArg.value = DescribeValue(outgoing.Sent(i));
        record->args.push_back(sentArg);
    }
}

} // namespace

std::string DescribeValue(const VARIANT& value) {
    const VARIANT* plain = &value;
    if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal != nullptr)
        plain = value.pvarVal;
    const VARTYPE type = static_cast<VARTYPE>(plain->vt & ~VT_BYREF);
    if (type == VT_DISPATCH || type == VT_UNKNOWN)
        return "<object>";
    if (type == VT_ERROR) {
        char code[16];
        const SCODE scode = (plain->vt & VT_BYREF) ? *plain->pscode : plain->scode;
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(scode));
        return code;
    }
    if (plain->vt & VT_ARRAY)
        return "<array>";
    ScopedVariant text;
    if (FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(plain), 0, VT_BSTR)))
        return std::string();
    return TextFromBstr(text->bstrVal);
}

HRESULT DispatchCall(const ObjectCell& object, const char* member, CallKind kind, const Arg* args,
                     size_t count, VARIANT* result, CallRecord* record) {
    if (record != nullptr) {
        record->member = member != nullptr ? member : "";
        record->kind = kind;
        record->reached = false;
    }
    IUnknown* unknown = object.Unknown();
    if (unknown == nullptr)
        return emptyObject;

    ComPtr<IDispatch> dispatch;
    HRESULT hr = unknown->QueryInterface(IID_PPV_ARGS(&dispatch));
    if (FAILED(hr))
        return hr;
    if (!dispatch)
        return E_NOINTERFACE;

    BoundMember bound;
    hr = LookUpMember(dispatch.Get(), member, kind, &bound);
    if (FAILED(hr))
        return hr;

    if (record != nullptr) {
        record->memberId = bound.id;
        record->invokeFlags = bound.invokeFlags;
    }

    const size_t sent = CountSent(args, count, kind);
    const bool namedValue = IsWrite(bound.invokeFlags) && sent > 0;
    OutgoingArguments outgoing(sent);
    hr = MakeSentValues(args, sent, outgoing);
    if (FAILED(hr))
        return hr;
    for (size_t i = 0; i < sent; ++i) {
        const ParameterShape* shape = ParameterFor(bound, i, sent, namedValue);
        if (shape != nullptr && shape->ByReference())
            outgoing.PassByReference(i, *shape);
    }
    RecordArguments(outgoing, record);

    // More arguments than the member declares would reach the application as a
    // call it may half-carry out; refuse it here, before anything is sent.
    if (bound.described && !bound.takesVarargs && sent > bound.parameters.size())
        return DISP_E_BADPARAMCOUNT;

    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.rgvarg = outgoing.LastFirst();
    params.cArgs = static_cast<UINT>(sent);
    if (namedValue) {
        params.rgdispidNamedArgs = &putName;
        params.cNamedArgs = 1;
    }
    UINT argumentError = 0;
    if (record != nullptr)
        record->reached = true;
    // No EXCEPINFO: whatever the member raises comes back only as a failed call.
    return dispatch->Invoke(bound.id, IID_NULL, LOCALE_USER_DEFAULT, bound.invokeFlags, &params,
                            IsWrite(bound.invokeFlags) ? nullptr : result, nullptr, &argumentError);
}
