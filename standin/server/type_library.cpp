/*
 * Loads the server's type library once from the running executable and answers questions about its
 * interfaces. TypeInfoOf caches one ITypeInfo per IID. ShapesOf reads each interface's functions
 * once into a map keyed by dispatch id and invoke kind. MaxArguments and
 * IsObjectPropertyWithoutParameters answer from that map. Every cache is a function-local static
 * that lives until the process ends, so the pointers handed out are not AddRef'd.
 */
#include "server/type_library.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <algorithm>
#include <map>
#include <string>

using Microsoft::WRL::ComPtr;

namespace {

// Byte order of the GUID: meaningless as an order, but consistent, which is all a map key needs.
struct IidLess {
    bool operator()(const IID& a, const IID& b) const { return memcmp(&a, &b, sizeof a) < 0; }
};

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L"";
        // GetModuleFileNameW returns the buffer size when it had to truncate, so only a shorter
        // result is the whole path; otherwise the buffer doubles (260, 520, 1040, ...) and the
        // call is tried again.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

ITypeLib* ServerTypeLibrary() {
    // The lambda runs once, at the first call; an empty path or a failed load leaves the pointer
    // null for good.
    static ComPtr<ITypeLib> library = [] {
        ComPtr<ITypeLib> loaded;
        LoadTypeLibEx(OwnPath().c_str(), REGKIND_NONE, &loaded);
        return loaded;
    }();
    return library.Get();
}

ITypeInfo* TypeInfoOf(REFIID iid) {
    static std::map<IID, ComPtr<ITypeInfo>, IidLess> cache;
    auto it = cache.find(iid);
    if (it != cache.end())
        return it->second.Get();
    ITypeLib* library = ServerTypeLibrary();
    if (!library)
        return nullptr;
    ComPtr<ITypeInfo> info;
    if (FAILED(library->GetTypeInfoOfGuid(iid, &info)))
        return nullptr;
    // Only successes are cached: an IID the library lacks is looked up again on every call.
    cache[iid] = info;
    return info.Get();
}

namespace {

// A property's get and put share one DISPID, so the invoke kind is part of the key.
struct MemberKey {
    DISPID id;
    INVOKEKIND kind;
    bool operator<(const MemberKey& other) const {
        return id != other.id ? id < other.id : kind < other.kind;
    }
};

// What the dispatch layer needs of one member beyond what DispInvoke checks.
struct MemberShape {
    // Parameters flagged as the locale id are not counted either, since a caller does not pass
    // them.
    int arguments = 0;          // declared parameters, not counting [out, retval]
    bool returnsObject = false; // its result is an interface pointer
};

using MemberShapes = std::map<MemberKey, MemberShape>;

// The type a member hands out: its [out, retval] parameter's pointee, or (as a
// dispinterface describes it) the function's own result.
const TYPEDESC& ResultType(const FUNCDESC& function) {
    // Only a retval parameter declared as a pointer counts; its pointee is what the caller
    // receives.
    for (SHORT p = 0; p < function.cParams; ++p) {
        const ELEMDESC& parameter = function.lprgelemdescParam[p];
        if ((parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) && parameter.tdesc.vt == VT_PTR)
            return *parameter.tdesc.lptdesc;
    }
    return function.elemdescFunc.tdesc;
}

bool IsObjectType(const TYPEDESC& type) {
    // A pointer to a user-defined type is how an interface-typed result such as a pointer to a
    // declared interface appears.
    return type.vt == VT_DISPATCH || type.vt == VT_UNKNOWN ||
           (type.vt == VT_PTR && type.lptdesc->vt == VT_USERDEFINED);
}

MemberShapes ReadShapes(ITypeInfo* type) {
    MemberShapes shapes;
    TYPEATTR* attributes = nullptr;
    // On failure the empty map is still cached by ShapesOf, so every member of that interface is
    // then unknown.
    if (FAILED(type->GetTypeAttr(&attributes)))
        return shapes;
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(type->GetFuncDesc(i, &function)))
            continue;
        MemberShape shape;
        for (SHORT p = 0; p < function->cParams; ++p) {
            USHORT flags = function->lprgelemdescParam[p].paramdesc.wParamFlags;
            if (!(flags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)))
                ++shape.arguments;
        }
        shape.returnsObject = IsObjectType(ResultType(*function));
        shapes[MemberKey{function->memid, function->invkind}] = shape;
        type->ReleaseFuncDesc(function);
    }
    type->ReleaseTypeAttr(attributes);
    return shapes;
}

// The members of interface `iid`, read once; null when its type is unknown.
const MemberShapes* ShapesOf(REFIID iid) {
    static std::map<IID, MemberShapes, IidLess> cache;
    auto it = cache.find(iid);
    // Map nodes do not move when others are added, so the returned pointer stays valid for the
    // process's life.
    if (it == cache.end()) {
        ITypeInfo* type = TypeInfoOf(iid);
        if (!type)
            return nullptr;
        it = cache.emplace(iid, ReadShapes(type)).first;
    }
    return &it->second;
}

} // namespace

int MaxArguments(REFIID iid, DISPID id, WORD flags) {
    const MemberShapes* shapes = ShapesOf(iid);
    if (!shapes)
        return -1;
    // Flags may combine kinds, as in DISPATCH_METHOD | DISPATCH_PROPERTYGET; the largest count
    // among the kinds present wins. A method declared (a, b, [out, retval] r) gives 2; -1 remains
    // when no asked kind is declared.
    int most = -1;
    struct Kind {
        WORD flag;
        INVOKEKIND kind;
    } kinds[] = {{DISPATCH_METHOD, INVOKE_FUNC},
                 {DISPATCH_PROPERTYGET, INVOKE_PROPERTYGET},
                 {DISPATCH_PROPERTYPUT, INVOKE_PROPERTYPUT},
                 {DISPATCH_PROPERTYPUTREF, INVOKE_PROPERTYPUTREF}};
    for (const Kind& kind : kinds) {
        if (!(flags & kind.flag))
            continue;
        auto shape = shapes->find(MemberKey{id, kind.kind});
        if (shape != shapes->end())
            most = std::max(most, shape->second.arguments);
    }
    return most;
}

bool IsObjectPropertyWithoutParameters(REFIID iid, DISPID id, WORD flags) {
    // Only a read qualifies; a plain method call with these arguments is checked as a call.
    if (!(flags & DISPATCH_PROPERTYGET))
        return false;
    const MemberShapes* shapes = ShapesOf(iid);
    if (!shapes)
        return false;
    auto shape = shapes->find(MemberKey{id, INVOKE_PROPERTYGET});
    return shape != shapes->end() && shape->second.arguments == 0 && shape->second.returnsObject;
}
