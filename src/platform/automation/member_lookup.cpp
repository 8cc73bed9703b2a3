// Members are found through ITypeComp::Bind rather than by walking the type's
// functions: every question to a remote type information is a round trip to the
// other process, and Bind answers with one, or with none when it binds against a
// local copy of the type (known_types.cpp). It is asked once per kind of member,
// because a name bound under a kind it does not have answers TYPE_E_TYPEMISMATCH
// instead of the member of another kind.
#include "platform/automation/member_lookup.h"

#include <string>

#include <wrl/client.h>

#include "platform/automation/bstr_text.h"
#include "platform/automation/known_types.h"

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

// A variable is read with no arguments and written with one, the value, which
// goes out as the property-put value like any written value; its declared type is
// the type that value is judged against.
void DescribeVariable(const VARDESC& variable, INVOKEKIND invokeKind, BoundMember* found) {
    const bool write = invokeKind != INVOKE_PROPERTYGET;
    found->id = variable.memid;
    found->invokeFlags = write ? DISPATCH_PROPERTYPUT : DISPATCH_PROPERTYGET;
    found->parameters.clear();
    if (write) {
        ParameterShape value;
        value.declared = variable.elemdescVar.tdesc.vt;
        if (value.declared == VT_PTR && variable.elemdescVar.tdesc.lptdesc != nullptr)
            value.pointee = variable.elemdescVar.tdesc.lptdesc->vt;
        found->parameters.push_back(value);
    }
    found->takesVarargs = false;
}

// Bind answers with a variable whatever kind of member it was asked for, but a
// variable is a property: never a method, and without a put when read-only.
bool VariableHasKind(const VARDESC& variable, INVOKEKIND invokeKind) {
    switch (invokeKind) {
    case INVOKE_PROPERTYGET:
        return true;
    case INVOKE_PROPERTYPUT:
    case INVOKE_PROPERTYPUTREF:
        return (variable.wVarFlags & VARFLAG_FREADONLY) == 0;
    default:
        return false;
    }
}

// One Bind under one kind of member. S_OK with the member filled in, S_FALSE when
// this kind does not know the name, an error when the type information failed.
HRESULT BindOneKind(ITypeComp* typeComp, std::wstring& name, ULONG hash, INVOKEKIND invokeKind,
                    BoundMember* found) {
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
    case DESCKIND_VARDESC: {
        const bool hasKind = VariableHasKind(*bound.lpvardesc, invokeKind);
        if (hasKind)
            DescribeVariable(*bound.lpvardesc, invokeKind, found);
        owner->ReleaseVarDesc(bound.lpvardesc);
        return hasKind ? S_OK : S_FALSE;
    }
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
    const ComPtr<ITypeComp> typeComp = KnownTypeBinder(typeInfo.Get());
    if (!typeComp)
        return LookUpByName(dispatch, wideName, kind, found);
    const ULONG hash = LHashValOfNameSys(ownSysKind, GetUserDefaultLCID(), wideName.c_str());

    const LookupOrder& order = OrderFor(kind);
    for (int i = 0; i < order.count; ++i) {
        hr = BindOneKind(typeComp.Get(), wideName, hash, order.tries[i], found);
        if (hr != S_FALSE)
            return hr;
    }
    return DISP_E_MEMBERNOTFOUND;
}
