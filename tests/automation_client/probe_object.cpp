/*
 * Implements the probe object that the tests call. Each Invoke first records the call in arrivals.
 * It then either serves the call by hand or hands it to DispInvoke over the vtable half of IProbe,
 * taken from the executable's own type library. Type information is loaded once per process into
 * function statics that are never released. GetTypeInfo picks among them by described_, unless
 * handedOut is set. A file-wide counter tracks how many probes are alive.
 */
#include <initguid.h>

#include "probe_object.h"

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// Raised by every constructor and lowered by the destructor, so probes from Create and from
// get_Child both count.
int alive = 0;

// The type library is a resource of the test executable itself.
ITypeInfo* TypeInfoOfGuid(REFGUID guid) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    ComPtr<ITypeLib> library;
    ITypeInfo* found = nullptr;
    // REGKIND_NONE loads without touching the registry; if loading or the lookup fails, found
    // stays null, and otherwise the caller gets the reference GetTypeInfoOfGuid added.
    if (SUCCEEDED(LoadTypeLibEx(path, REGKIND_NONE, &library)))
        library->GetTypeInfoOfGuid(guid, &found);
    return found;
}

ITypeInfo* DispatchHalf() {
    // Loaded on first use and kept for the process; a null result is kept too and not retried.
    static ITypeInfo* info = TypeInfoOfGuid(IID_IProbe);
    return info;
}

ITypeInfo* ProbeTypeInfo() {
    static ITypeInfo* info = [] {
        // DispInvoke needs the vtable half of the dual interface.
        ITypeInfo* dispatchHalf = DispatchHalf();
        HREFTYPE reference = 0;
        ITypeInfo* vtableHalf = nullptr;
        // Index -1 on the dispatch half of a dual interface refers to its vtable half; if either
        // step fails the cached result is null, which GetTypeInfo reports as E_UNEXPECTED.
        if (dispatchHalf && SUCCEEDED(dispatchHalf->GetRefTypeOfImplType(-1, &reference)))
            dispatchHalf->GetRefTypeInfo(reference, &vtableHalf);
        return vtableHalf;
    }();
    return info;
}

const wchar_t probeLabel[] = L"probe label";

// Objects are not asked for their default value: that would be a call of its own.
std::wstring TextOf(const VARIANT& value) {
    // VT_BYREF is masked off so that an object passed by reference is also recognised;
    // VariantCopyInd then follows any reference before conversion.
    const VARTYPE type = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    if (type == VT_DISPATCH || type == VT_UNKNOWN)
        return L"<object>";
    VARIANT plain;
    VariantInit(&plain);
    std::wstring text;
    // A value that cannot be turned into a BSTR records an empty text rather than failing the
    // record.
    if (SUCCEEDED(VariantCopyInd(&plain, const_cast<VARIANT*>(&value))) &&
        SUCCEEDED(VariantChangeType(&plain, &plain, 0, VT_BSTR)))
        text.assign(plain.bstrVal, SysStringLen(plain.bstrVal));
    VariantClear(&plain);
    return text;
}

Arrival RecordArrival(DISPID id, WORD flags, LCID lcid, const DISPPARAMS& params, bool exception) {
    Arrival arrival;
    arrival.id = id;
    arrival.flags = flags;
    arrival.lcid = lcid;
    arrival.hadExceptionInfo = exception;
    // DISPPARAMS keeps arguments last-first, so counting i down stores them in the caller's order:
    // with cArgs 3 the order is rgvarg[2], [1], [0]. The i-- > 0 form also handles zero arguments
    // with an unsigned index.
    for (UINT i = params.cArgs; i-- > 0;) {
        const VARIANT& value = params.rgvarg[i];
        arrival.types.push_back(value.vt);
        arrival.texts.push_back(TextOf(value));
        // Non-error arguments record 0, so types, texts and errors stay the same length.
        arrival.errors.push_back(value.vt == VT_ERROR ? value.scode : 0);
    }
    for (UINT i = 0; i < params.cNamedArgs; ++i)
        arrival.named.push_back(params.rgdispidNamedArgs[i]);
    return arrival;
}

} // namespace

// Wine's DispInvoke does not gather a variable argument list, so Join is
// dispatched by hand: the separator, then every further argument as a part.
HRESULT ProbeObject::InvokeJoin(const DISPPARAMS& params, VARIANT* result) {
    // The separator is required and named arguments are not accepted; both cases answer as a wrong
    // count.
    if (params.cArgs < 1 || params.cNamedArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    const std::wstring separator = TextOf(params.rgvarg[params.cArgs - 1]);
    std::wstring joined;
    // Parts run from rgvarg[cArgs-2] down to rgvarg[0], with the separator only between them.
    // Join("-", "a", "b") arrives as {"b","a","-"}: i takes 1 then 0, giving "a-b". With only a
    // separator the result is empty.
    for (UINT i = params.cArgs - 1; i-- > 0;) {
        joined += TextOf(params.rgvarg[i]);
        if (i > 0)
            joined += separator;
    }
    if (result != nullptr) {
        VariantInit(result);
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
    }
    return S_OK;
}

ITypeInfo* ProbeInterfaceTypeInfo() {
    return ProbeTypeInfo();
}

ITypeInfo* ProbeFieldsTypeInfo() {
    static ITypeInfo* info = TypeInfoOfGuid(DIID_DProbeFields);
    return info;
}

// DispInvoke knows no variables, so the two of DProbeFields are served by hand.
HRESULT ProbeObject::InvokeField(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result) {
    // Only Level can be written, and only as a put with its one argument named DISPID_PROPERTYPUT.
    if (flags & DISPATCH_PROPERTYPUT) {
        if (id != levelId)
            return DISP_E_MEMBERNOTFOUND;
        if (params.cArgs != 1 || params.cNamedArgs != 1 ||
            params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_BADPARAMCOUNT;
        VARIANT value;
        VariantInit(&value);
        // A value that cannot become a double leaves level unchanged and returns the conversion's
        // error.
        const HRESULT hr = VariantChangeType(&value, &params.rgvarg[0], 0, VT_R8);
        if (SUCCEEDED(hr))
            level = value.dblVal;
        return hr;
    }
    // Anything that is neither a put nor a get, such as a plain method call, is refused; reads
    // take no arguments.
    if (!(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    if (params.cArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    if (result != nullptr) {
        VariantInit(result);
        // Invoke sends only levelId and labelId here, so the else branch is Label and always
        // yields probeLabel.
        if (id == levelId) {
            result->vt = VT_R8;
            result->dblVal = level;
        } else {
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(probeLabel);
        }
    }
    return S_OK;
}

ProbeObject* ProbeObject::Create(Described described) {
    return new ProbeObject(described);
}

int ProbeObject::Alive() {
    return alive;
}

ProbeObject::ProbeObject(Described described) : described_(described) {
    ++alive;
}

ProbeObject::~ProbeObject() {
    --alive;
}

HRESULT ProbeObject::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IProbe) {
        *out = static_cast<IProbe*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ProbeObject::AddRef() {
    return ++references_;
}

ULONG ProbeObject::Release() {
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ProbeObject::GetTypeInfoCount(UINT* count) {
    *count = described_ == Described::Not ? 0 : 1;
    return S_OK;
}

HRESULT ProbeObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    *info = nullptr;
    if (described_ == Described::Not)
        return E_NOTIMPL;
    if (index != 0)
        return DISP_E_BADINDEX;
    // handedOut takes precedence over described_, which is how a test slips in a wrapped type
    // information. The AddRef gives the caller its own reference, since the cached ones are never
    // released here.
    ITypeInfo* own = handedOut != nullptr                  ? handedOut
                     : described_ == Described::AsDispatch ? DispatchHalf()
                     : described_ == Described::WithFields ? ProbeFieldsTypeInfo()
                                                           : ProbeTypeInfo();
    if (own == nullptr)
        return E_UNEXPECTED;
    own->AddRef();
    *info = own;
    return S_OK;
}

HRESULT ProbeObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Names are always resolved against the vtable half, whatever GetTypeInfo hands out.
    return DispGetIDsOfNames(ProbeTypeInfo(), names, count, ids);
}

HRESULT ProbeObject::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // Recorded before dispatching, so calls that then fail still appear with their arguments as
    // they arrived.
    arrivals.push_back(RecordArrival(id, flags, lcid, *params, exception != nullptr));
    // Join and the two field ids are caught first; DispInvoke serves every other id by calling the
    // IProbe methods below.
    if (id == joinId)
        return InvokeJoin(*params, result);
    if (id == levelId || id == labelId)
        return InvokeField(id, flags, *params, result);
    return DispInvoke(static_cast<IProbe*>(this), ProbeTypeInfo(), id, flags, params, result,
                      exception, argumentError);
}

HRESULT ProbeObject::Describe(BSTR* text) {
    *text = SysAllocString(L"probe");
    return S_OK;
}

HRESULT ProbeObject::put_Sink(BSTR value) {
    sink.assign(value, SysStringLen(value));
    return S_OK;
}

HRESULT ProbeObject::get_Number(double* value) {
    *value = number;
    return S_OK;
}

HRESULT ProbeObject::put_Number(double value) {
    number = value;
    return S_OK;
}

HRESULT ProbeObject::Three(VARIANT, VARIANT, VARIANT) {
    return S_OK;
}

HRESULT ProbeObject::ByReference(VARIANT*, LONG*, BSTR*, SAFEARRAY**) {
    return S_OK;
}

HRESULT ProbeObject::Join(BSTR separator, SAFEARRAY* parts, BSTR* joined) {
    std::wstring text;
    LONG low = 0, high = -1;
    SafeArrayGetLBound(parts, 1, &low);
    SafeArrayGetUBound(parts, 1, &high);
    // The loop starts at the array's own lower bound, so arrays based at 0 and at 1 join alike,
    // with the separator before every part but the first.
    for (LONG i = low; i <= high; ++i) {
        VARIANT part;
        VariantInit(&part);
        SafeArrayGetElement(parts, &i, &part);
        if (i > low)
            text.append(separator, SysStringLen(separator));
        text += TextOf(part);
        VariantClear(&part);
    }
    *joined = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

HRESULT ProbeObject::Give(LONG which, VARIANT* value) {
    // The caller's VARIANT starts as VT_EMPTY, so GiveEmpty needs no further step and an unknown
    // which returns E_INVALIDARG with nothing to free.
    VariantInit(value);
    switch (which) {
    case GiveEightOnes:
        value->vt = VT_I4;
        value->lVal = 11111111;
        return S_OK;
    case GiveNull:
        value->vt = VT_NULL;
        return S_OK;
    case GiveArray: {
        // Two VT_VARIANT elements with lower bound 1, each VT_EMPTY as created.
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 1, 2);
        value->vt = VT_ARRAY | VT_VARIANT;
        value->parray = array;
        return S_OK;
    }
    case GiveEmpty:
        return S_OK;
    case GiveTwoAndAHalf:
        value->vt = VT_R8;
        value->dblVal = 2.5;
        return S_OK;
    case GiveChineseText:
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(L"\u4e2d\u6587");
        return S_OK;
    case GiveItself:
        value->vt = VT_DISPATCH;
        value->pdispVal = static_cast<IProbe*>(this);
        // The returned pointer carries its own reference, so clearing the result does not free the
        // probe.
        AddRef();
        return S_OK;
    case GiveLetters:
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(L"abc");
        return S_OK;
    case GiveNoObject:
        value->vt = VT_DISPATCH;
        value->pdispVal = nullptr;
        return S_OK;
    case GiveTrue:
        value->vt = VT_BOOL;
        value->boolVal = VARIANT_TRUE;
        return S_OK;
    case GiveDecimalText:
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(L"12.5");
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT ProbeObject::Fail() {
    return E_FAIL;
}

HRESULT ProbeObject::putref_Target(IDispatch* object) {
    // Only whether an object came is kept; no reference to it is held.
    targetSet = object != nullptr;
    return S_OK;
}

HRESULT ProbeObject::get_Child(LONG index, IDispatch** child) {
    // Indexes below 1 are refused; otherwise a new probe, described like its parent, goes to the
    // caller with its one initial reference.
    if (index < 1)
        return DISP_E_BADINDEX;
    *child = static_cast<IProbe*>(new ProbeObject(described_));
    return S_OK;
}
