// Each call still asks its object for its type information, so a call never
// trusts what an earlier one found out about an object; what is kept is keyed by
// the type information, never by the object, and it holds no member identifier.
#include "platform/automation/known_types.h"

#include <unordered_map>
#include <utility>

#include <objbase.h>

#include "platform/automation/automation_client.h"

using Microsoft::WRL::ComPtr;

namespace {

struct KnownType {
    ComPtr<IUnknown> identity;  // keeps the proxy, and so the key, the same
    ComPtr<ITypeInfo> typeInfo; // the interface the calls receive, kept as it arrives
    ComPtr<ITypeComp> binder;
};

// The libraries the types came from: most types of an application share one, which
// is then looked for on this machine once.
struct KnownLibrary {
    ComPtr<IUnknown> identity;
    ComPtr<ITypeLib> remote;
    ComPtr<ITypeLib> local; // null when no matching copy is registered here
};

struct KnownTypes {
    std::unordered_map<IUnknown*, KnownType> types;
    std::unordered_map<IUnknown*, KnownLibrary> libraries;
};

// An application hands out the same type information again and again, so a few
// dozen entries serve a run. One that made a new type information for every call
// would fill the table with types never met again: past these bounds a type is
// looked up as if it were new each time, and nothing more is kept.
const size_t mostKnownTypes = 512;
const size_t mostKnownLibraries = 64;

// Owned by the thread, not destroyed with it: a thread that ends without ending
// COM would release remote proxies from a thread-exit destructor, when the
// channel to their application may already be gone. ReleaseKnownTypes and the
// thread's last CoUninitialize free it.
thread_local KnownTypes* knownTypes = nullptr;
thread_local bool uninitializeWatched = false;

struct LibraryIdentity {
    GUID guid = GUID_NULL;
    LCID lcid = 0;
    WORD major = 0;
    WORD minor = 0;
    bool operator==(const LibraryIdentity& other) const {
        return IsEqualGUID(guid, other.guid) && lcid == other.lcid && major == other.major &&
               minor == other.minor;
    }
};

bool ReadLibraryIdentity(ITypeLib* library, LibraryIdentity* identity) {
    TLIBATTR* attributes = nullptr;
    if (FAILED(library->GetLibAttr(&attributes)) || attributes == nullptr)
        return false;
    identity->guid = attributes->guid;
    identity->lcid = attributes->lcid;
    identity->major = attributes->wMajorVerNum;
    identity->minor = attributes->wMinorVerNum;
    library->ReleaseTLibAttr(attributes);
    return true;
}

struct TypeIdentity {
    GUID guid = GUID_NULL;
    TYPEKIND kind = TKIND_MAX;
    WORD flags = 0;
};

bool ReadTypeIdentity(ITypeInfo* type, TypeIdentity* identity) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(type->GetTypeAttr(&attributes)) || attributes == nullptr)
        return false;
    identity->guid = attributes->guid;
    identity->kind = attributes->typekind;
    identity->flags = attributes->wTypeFlags;
    type->ReleaseTypeAttr(attributes);
    return true;
}

// A dual interface is described twice, as a dispatch interface and as its vtable
// interface; the local copy must be the half the application handed out, so that
// a member binds with the same shape either way.
ComPtr<ITypeInfo> SameHalf(ComPtr<ITypeInfo> local, const TypeIdentity& wanted) {
    TypeIdentity found;
    if (!ReadTypeIdentity(local.Get(), &found) || !IsEqualGUID(found.guid, wanted.guid))
        return nullptr;
    if (found.kind == wanted.kind)
        return local;
    if (found.kind != TKIND_DISPATCH || wanted.kind != TKIND_INTERFACE ||
        !(found.flags & TYPEFLAG_FDUAL))
        return nullptr;
    HREFTYPE vtableHalf = 0;
    ComPtr<ITypeInfo> other;
    if (FAILED(local->GetRefTypeOfImplType(-1, &vtableHalf)) ||
        FAILED(local->GetRefTypeInfo(vtableHalf, &other)))
        return nullptr;
    if (!ReadTypeIdentity(other.Get(), &found) || found.kind != wanted.kind)
        return nullptr;
    return other;
}

// A copy of the library registered on this machine under the library's own GUID,
// version and locale, or null.
ComPtr<ITypeLib> RegisteredCopyOf(ITypeLib* library) {
    LibraryIdentity wanted;
    if (!ReadLibraryIdentity(library, &wanted))
        return nullptr;
    ComPtr<ITypeLib> local;
    LibraryIdentity found;
    if (FAILED(LoadRegTypeLib(wanted.guid, wanted.major, wanted.minor, wanted.lcid, &local)) ||
        !local || !ReadLibraryIdentity(local.Get(), &found) || !(found == wanted))
        return nullptr;
    return local;
}

ComPtr<ITypeLib> LocalLibraryOf(KnownTypes& known, ComPtr<ITypeLib> library) {
    ComPtr<IUnknown> identity;
    if (FAILED(library.As(&identity)) || !identity)
        return nullptr;
    auto found = known.libraries.find(identity.Get());
    if (found != known.libraries.end())
        return found->second.local;
    KnownLibrary learnt;
    learnt.local = RegisteredCopyOf(library.Get());
    if (known.libraries.size() >= mostKnownLibraries)
        return learnt.local;
    learnt.remote = library;
    learnt.identity = identity;
    return known.libraries.emplace(identity.Get(), std::move(learnt)).first->second.local;
}

// The same type in a local copy of its library, or null when the library is not
// registered here, or registered in another version or locale.
ComPtr<ITypeInfo> LocalCopyOf(KnownTypes& known, ITypeInfo* typeInfo) {
    ComPtr<ITypeLib> library;
    UINT index = 0;
    if (FAILED(typeInfo->GetContainingTypeLib(&library, &index)) || !library)
        return nullptr;
    const ComPtr<ITypeLib> local = LocalLibraryOf(known, library);
    TypeIdentity type;
    if (!local || !ReadTypeIdentity(typeInfo, &type))
        return nullptr;
    ComPtr<ITypeInfo> localType;
    if (FAILED(local->GetTypeInfoOfGuid(type.guid, &localType)) || !localType)
        return nullptr;
    return SameHalf(localType, type);
}

ComPtr<ITypeComp> BinderOf(KnownTypes& known, ITypeInfo* typeInfo) {
    ComPtr<ITypeComp> binder;
    if (ComPtr<ITypeInfo> local = LocalCopyOf(known, typeInfo))
        if (SUCCEEDED(local->GetTypeComp(&binder)) && binder)
            return binder;
    binder.Reset();
    if (FAILED(typeInfo->GetTypeComp(&binder)))
        binder.Reset();
    return binder;
}

// Lets go of what is kept when the thread's last CoUninitialize comes, while the
// proxies can still be released properly. It stays registered for the thread.
class UninitializeWatch final : public IInitializeSpy {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IInitializeSpy)) {
            *out = static_cast<IInitializeSpy*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE PreInitialize(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostInitialize(HRESULT result, DWORD, DWORD) override {
        return result;
    }
    HRESULT STDMETHODCALLTYPE PreUninitialize(DWORD initializations) override {
        if (initializations == 1)
            ReleaseKnownTypes();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostUninitialize(DWORD) override { return S_OK; }

  private:
    LONG references_ = 1;
};

void WatchUninitialize() {
    if (uninitializeWatched)
        return;
    // Adopted as it is: MinGW's ComPtr::Attach would count it once more.
    ComPtr<IInitializeSpy> watch;
    *watch.GetAddressOf() = new UninitializeWatch;
    ULARGE_INTEGER cookie;
    uninitializeWatched = SUCCEEDED(CoRegisterInitializeSpy(watch.Get(), &cookie));
}

} // namespace

ComPtr<ITypeComp> KnownTypeBinder(ITypeInfo* typeInfo) {
    ComPtr<IUnknown> identity;
    if (FAILED(typeInfo->QueryInterface(IID_PPV_ARGS(&identity))) || !identity)
        return nullptr;
    if (knownTypes != nullptr) {
        auto known = knownTypes->types.find(identity.Get());
        if (known != knownTypes->types.end())
            return known->second.binder;
    }

    WatchUninitialize();
    if (knownTypes == nullptr)
        knownTypes = new KnownTypes;
    KnownType learnt;
    learnt.binder = BinderOf(*knownTypes, typeInfo);
    // A type information that gave no binder may have failed only this once (a busy
    // application refuses calls for a while): it is asked again next time.
    if (!learnt.binder || knownTypes->types.size() >= mostKnownTypes)
        return learnt.binder;
    learnt.typeInfo = typeInfo;
    learnt.identity = identity;
    return knownTypes->types.emplace(identity.Get(), std::move(learnt)).first->second.binder;
}

void ReleaseKnownTypes() {
    delete std::exchange(knownTypes, nullptr);
}
