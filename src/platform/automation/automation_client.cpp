// The calls of the automation client: each runs one late-bound call and converts
// what came back into the kind of value the caller asked for. A call that fails,
// here or in the member, gives the empty value of that kind.
#include "platform/automation/automation_client.h"

#include <optional>

#include "platform/automation/bstr_text.h"
#include "platform/automation/call_observer.h"
#include "platform/automation/dispatch_call.h"
#include "platform/automation/scoped_variant.h"

namespace {

// Results are converted with the platform's own variant conversion, references
// followed first, no flags: a number read as text comes back as its digits.
HRESULT Plain(const VARIANT& returned, ScopedVariant& plain) {
    return VariantCopyInd(plain.get(), const_cast<VARIANT*>(&returned));
}

HRESULT ToText(const VARIANT& returned, HeapText& text) {
    ScopedVariant plain;
    HRESULT hr = Plain(returned, plain);
    if (SUCCEEDED(hr))
        hr = VariantChangeType(plain.get(), plain.get(), 0, VT_BSTR);
    if (SUCCEEDED(hr))
        text = TextFromBstr(plain->bstrVal);
    return hr;
}

HRESULT ToNumber(const VARIANT& returned, double& number) {
    ScopedVariant plain;
    HRESULT hr = Plain(returned, plain);
    if (SUCCEEDED(hr))
        hr = VariantChangeType(plain.get(), plain.get(), 0, VT_R8);
    if (SUCCEEDED(hr))
        number = plain->dblVal;
    return hr;
}

HRESULT ToObject(const VARIANT& returned, ObjectCell& object) {
    ScopedVariant plain;
    HRESULT hr = Plain(returned, plain);
    if (FAILED(hr))
        return hr;
    if (plain->vt == VT_EMPTY)
        return S_OK; // a member that returned no object: an empty cell
    if (plain->vt != VT_DISPATCH && plain->vt != VT_UNKNOWN) {
        ScopedVariant converted;
        hr = VariantChangeType(converted.get(), plain.get(), 0, VT_DISPATCH);
        if (FAILED(hr))
            hr = VariantChangeType(converted.get(), plain.get(), 0, VT_UNKNOWN);
        if (FAILED(hr))
            return hr;
        converted.Detach(plain.Reset());
    }
    // The interface that arrived is kept as it is: asking it for IUnknown again
    // would be one more round trip to the application for every object read.
    IUnknown* held = plain->vt == VT_DISPATCH ? plain->pdispVal : plain->punkVal;
    if (held != nullptr)
        held->AddRef();
    object.Adopt(held);
    return S_OK;
}

HRESULT ToVariant(const VARIANT& returned, VariantCell& variant) {
    ScopedVariant plain;
    const HRESULT hr = Plain(returned, plain);
    if (SUCCEEDED(hr))
        plain.Detach(&variant.Value());
    return hr;
}

struct Dropped {};

HRESULT ToNothing(const VARIANT&, Dropped&) {
    return S_OK;
}

template <typename Value>
Value Run(const ObjectCell& object, const char* member, CallKind kind, const Arg* args,
          size_t count, HRESULT (*convert)(const VARIANT&, Value&)) {
    CallObserver* observer = CurrentCallObserver();
    std::optional<CallRecord> record;
    if (observer != nullptr)
        record.emplace();

    ScopedVariant returned;
    Value value{};
    HRESULT hr = DispatchCall(object, member, kind, args, count, returned.get(),
                              record ? &*record : nullptr);
    if (SUCCEEDED(hr))
        hr = convert(*returned, value);
    if (FAILED(hr))
        value = Value{};
    SetLastResult(hr);

    if (observer != nullptr) {
        record->hresult = hr;
        if (SUCCEEDED(hr))
            record->result = DescribeValue(*returned);
        observer->OnCall(*record);
    }
    return value;
}

} // namespace

ObjectCell ComGetObject(const ObjectCell& object, const char* member, ArgList args) {
    return Run<ObjectCell>(object, member, CallKind::Get, args.begin(), args.size(), ToObject);
}

HeapText ComGetText(const ObjectCell& object, const char* member, ArgList args) {
    return Run<HeapText>(object, member, CallKind::Get, args.begin(), args.size(), ToText);
}

double ComGetNumber(const ObjectCell& object, const char* member, ArgList args) {
    return Run<double>(object, member, CallKind::Get, args.begin(), args.size(), ToNumber);
}

VariantCell ComGetVariant(const ObjectCell& object, const char* member, ArgList args) {
    return Run<VariantCell>(object, member, CallKind::Get, args.begin(), args.size(), ToVariant);
}

void ComCallVoid(const ObjectCell& object, const char* member, ArgList args) {
    Run<Dropped>(object, member, CallKind::Call, args.begin(), args.size(), ToNothing);
}

ObjectCell ComCallObject(const ObjectCell& object, const char* member, ArgList args) {
    return Run<ObjectCell>(object, member, CallKind::Call, args.begin(), args.size(), ToObject);
}

HeapText ComCallText(const ObjectCell& object, const char* member, ArgList args) {
    return Run<HeapText>(object, member, CallKind::Call, args.begin(), args.size(), ToText);
}

VariantCell ComCallVariant(const ObjectCell& object, const char* member, ArgList args) {
    return Run<VariantCell>(object, member, CallKind::Call, args.begin(), args.size(), ToVariant);
}

bool ComPutProperty(const ObjectCell& object, const char* member, const Arg& value) {
    Run<Dropped>(object, member, CallKind::Put, &value, 1, ToNothing);
    return SUCCEEDED(ComLastResult());
}
