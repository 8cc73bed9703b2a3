// Members are found through ITypeComp::Bind rather than by walking the type's
// functions: every question to a remote type information is a round trip to the
// other process, and Bind answers with one. It is asked once per kind of member,
// because a name bound under a kind it does not have answers TYPE_E_TYPEMISMATCH
// instead of the member of another kind.
#include "platform/automation/member_lookup.h"

#include <string>

#include <wrl/client.h>

#include "platform/automation/bstr_text.h"

using Microsoft::WRL::ComPtr;

namespace {

// Which kinds of member a call may land on, first choice first. A method read as
// a property is common in automation models; so is a property called like a method.
struct LookupOrder {
    CallKind kind;
    INVOKEKIND tries[4];
    int count;
};

const LookupOrder lookupOrders[] = {
    {CallKind::Get, {INVOKE_PROPERTYGET, INVOKE_FUNC}, 2},
    {CallKind::Call,
     {INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT, INVOKE_PROPERTYPUTREF},
     4},
    {CallKind::Put, {INVOKE_PROPERTYPUT, INVOKE_PROPERTYPUTREF, INVOKE_FUNC}, 3},
};

const LookupOrder& OrderFor(CallKind kind) {
    for (const LookupOrder& order : lookupOrders)
        if (order.kind == kind)
            return order;
    return lookupOrders[0];
}

#ifdef _WIN64
const SYSKIND ownSysKind = SYS_WIN64;
#else
const SYSKIND ownSysKind = SYS_WIN32;
#endif

void DescribeFunction(const FUNCDESC& function, BoundMember* found) {
    found->id = function.memid;
    found->invokeFlags = static_cast<WORD>(function.invkind);
    found->parameters.clear();
    for (SHORT i = 0; i < function.cParams; ++i) {
        const ELEMDESC& element = function.lprgelemdescParam[i];
        const USHORT flags = element.paramdesc.wParamFlags;
        if (flags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID))
            continue;
        ParameterShape shape;
        shape.declared = element.tdesc.vt;
        if (shape.declared == VT_PTR && element.tdesc.lptdesc != nullptr)
            shape.pointee = element.tdesc.lptdesc->vt;
        found->parameters.push_back(shape);
    }
    found->takesVarargs = function.cParamsOpt == -1 && !found->parameters.empty();
}

void DescribeVariable(const VARDESC& variable, CallKind kind, BoundMember* found) {
    found->id = variable.memid;
    found->invokeFlags = kind == CallKind::Put ? DISPATCH_PROPERTYPUT : DISPATCH_PROPERTYGET;
    found->parameters.clear();
    found->takesVarargs = false;
}

// One Bind under one kind of member. S_OK with the member filled in, S_FALSE when
// this kind does not know the name, an error when the type information failed.
HRESULT BindOneKind(ITypeComp* typeComp, std::wstring& name, ULONG hash, INVOKEKIND invokeKind,
                    CallKind callKind, BoundMember* found) {
    ComPtr<ITypeInfo> owner;
    DESCKIND descKind = DESCKIND_NONE;
    BINDPTR bound = {};
    const HRESULT hr =
        typeComp->Bind(&name[0], hash, static_cast<WORD>(invokeKind), &owner, &descKind, &bound);
    if (hr == TYPE_E_TYPEMISMATCH || hr == TYPE_E_ELEMENTNOTFOUND || hr == DISP_E_MEMBERNOTFOUND)
        return S_FALSE;
    if (FAILED(hr))
        return hr;
    switch (descKind) {
    case DESCKIND_FUNCDESC:
        DescribeFunction(*bound.lpfuncdesc, found);
        owner->ReleaseFuncDesc(bound.lpfuncdesc);
        return S_OK;
    case DESCKIND_VARDESC:
        DescribeVariable(*bound.lpvardesc, callKind, found);
        owner->ReleaseVarDesc(bound.lpvardesc);
        return S_OK;
    case DESCKIND_TYPECOMP:
    case DESCKIND_IMPLICITAPPOBJ:
        if (bound.lptcomp != nullptr)
            bound.lptcomp->Release();
        return S_FALSE;
    default:
        return S_FALSE;
    }
}

// Without type information only the object knows which kinds of member a name
// has: the invocation offers it both that the call kind may land on first.
HRESULT LookUpByName(IDispatch* dispatch, std::wstring& name, CallKind kind, BoundMember* found) {
    LPOLESTR names[] = {&name[0]};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    found->id = id;
    found->invokeFlags =
        kind == CallKind::Put ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    found->parameters.clear();
    found->takesVarargs = false;
    found->described = false;
    return S_OK;
}

} // namespace

HRESULT LookUpMember(IDispatch* dispatch, const char* name, CallKind kind, BoundMember* found) {
    std::wstring wideName = WideFromText(name);
    if (wideName.empty())
        return DISP_E_MEMBERNOTFOUND;

    ComPtr<ITypeInfo> typeInfo;
    HRESULT hr = dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo);
    if (FAILED(hr) || !typeInfo)
        return LookUpByName(dispatch, wideName, kind, found);
    ComPtr<ITypeComp> typeComp;
    hr = typeInfo->GetTypeComp(&typeComp);
    if (FAILED(hr) || !typeComp)
        return LookUpByName(dispatch, wideName, kind, found);
    const ULONG hash = LHashValOfNameSys(ownSysKind, GetUserDefaultLCID(), wideName.c_str());

    const LookupOrder& order = OrderFor(kind);
    for (int i = 0; i < order.count; ++i) {
        hr = BindOneKind(typeComp.Get(), wideName, hash, order.tries[i], kind, found);
        if (hr != S_FALSE)
            return hr;
    }
    return DISP_E_MEMBERNOTFOUND;
}
