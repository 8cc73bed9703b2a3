/*
 * Wraps another type information and passes every call straight to it, except GetTypeComp. That
 * call is counted in binderRequests and, when refuseBinder_ is set, answered with E_NOTIMPL and a
 * null binder without asking the inner one. The wrapper keeps its own reference count, apart from
 * the inner type information's, so References() shows only who holds the wrapper.
 */
#include "counted_type_info.h"

CountedTypeInfo* CountedTypeInfo::Create(ITypeInfo* inner, bool refuseBinder) {
    // The count starts at 1 from its field initialiser, and that reference goes to the caller.
    return new CountedTypeInfo(inner, refuseBinder);
}

// inner_ is a ComPtr, so it adds its own reference to inner and drops it when the wrapper is
// deleted.
CountedTypeInfo::CountedTypeInfo(ITypeInfo* inner, bool refuseBinder)
    : inner_(inner), refuseBinder_(refuseBinder) {}

HRESULT CountedTypeInfo::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
        *out = static_cast<ITypeInfo*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CountedTypeInfo::AddRef() {
    return ++references_;
}

ULONG CountedTypeInfo::Release() {
    const ULONG left = --references_;
    // left is taken before the delete so the return reads no freed member; deleting also lets go
    // of inner_.
    if (left == 0)
        delete this;
    return left;
}

HRESULT CountedTypeInfo::GetTypeComp(ITypeComp** binder) {
    // Counted before the refusal is checked, so refused requests count too, which lets the tests
    // see every time the client asked.
    ++binderRequests;
    if (refuseBinder_) {
        *binder = nullptr;
        return E_NOTIMPL;
    }
    return inner_->GetTypeComp(binder);
}

HRESULT CountedTypeInfo::GetTypeAttr(TYPEATTR** attributes) {
    // From here every method forwards unchanged, so descriptors from GetTypeAttr, GetFuncDesc and
    // GetVarDesc come from inner_ and go back to it through the matching Release methods below.
    return inner_->GetTypeAttr(attributes);
}
HRESULT CountedTypeInfo::GetFuncDesc(UINT index, FUNCDESC** function) {
    return inner_->GetFuncDesc(index, function);
}
HRESULT CountedTypeInfo::GetVarDesc(UINT index, VARDESC** variable) {
    return inner_->GetVarDesc(index, variable);
}
HRESULT CountedTypeInfo::GetNames(MEMBERID id, BSTR* names, UINT most, UINT* count) {
    return inner_->GetNames(id, names, most, count);
}
HRESULT CountedTypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* reference) {
    return inner_->GetRefTypeOfImplType(index, reference);
}
HRESULT CountedTypeInfo::GetImplTypeFlags(UINT index, INT* flags) {
    return inner_->GetImplTypeFlags(index, flags);
}
HRESULT CountedTypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
    return inner_->GetIDsOfNames(names, count, ids);
}
HRESULT CountedTypeInfo::Invoke(PVOID instance, MEMBERID id, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    return inner_->Invoke(instance, id, flags, params, result, exception, argumentError);
}
HRESULT CountedTypeInfo::GetDocumentation(MEMBERID id, BSTR* name, BSTR* text, DWORD* helpContext,
                                          BSTR* helpFile) {
    return inner_->GetDocumentation(id, name, text, helpContext, helpFile);
}
HRESULT CountedTypeInfo::GetDllEntry(MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name,
                                     WORD* ordinal) {
    return inner_->GetDllEntry(id, kind, dll, name, ordinal);
}
HRESULT CountedTypeInfo::GetRefTypeInfo(HREFTYPE reference, ITypeInfo** type) {
    return inner_->GetRefTypeInfo(reference, type);
}
HRESULT CountedTypeInfo::AddressOfMember(MEMBERID id, INVOKEKIND kind, PVOID* address) {
    return inner_->AddressOfMember(id, kind, address);
}
HRESULT CountedTypeInfo::CreateInstance(IUnknown* outer, REFIID iid, PVOID* object) {
    return inner_->CreateInstance(outer, iid, object);
}
HRESULT CountedTypeInfo::GetMops(MEMBERID id, BSTR* mops) {
    return inner_->GetMops(id, mops);
}
HRESULT CountedTypeInfo::GetContainingTypeLib(ITypeLib** library, UINT* index) {
    return inner_->GetContainingTypeLib(library, index);
}
void CountedTypeInfo::ReleaseTypeAttr(TYPEATTR* attributes) {
    inner_->ReleaseTypeAttr(attributes);
}
void CountedTypeInfo::ReleaseFuncDesc(FUNCDESC* function) {
    inner_->ReleaseFuncDesc(function);
}
void CountedTypeInfo::ReleaseVarDesc(VARDESC* variable) {
    inner_->ReleaseVarDesc(variable);
}
