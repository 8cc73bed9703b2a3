#include "server/type_library.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <algorithm>
#include <map>
#include <string>

using Microsoft::WRL::ComPtr;

namespace {

struct IidLess {
    bool operator()(const IID& a, const IID& b) const { return memcmp(&a, &b, sizeof a) < 0; }
};

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L"";
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

ITypeLib* ServerTypeLibrary() {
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
    cache[iid] = info;
    return info.Get();
}

namespace {

struct MemberKey {
    DISPID id;
    INVOKEKIND kind;
    bool operator<(const MemberKey& other) const {
        return id != other.id ? id < other.id : kind < other.kind;
    }
};

using ArgumentLimits = std::map<MemberKey, int>;

ArgumentLimits ReadLimits(ITypeInfo* type) {
    ArgumentLimits limits;
    TYPEATTR* attributes = nullptr;
    if (FAILED(type->GetTypeAttr(&attributes)))
        return limits;
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(type->GetFuncDesc(i, &function)))
            continue;
        int count = 0;
        for (SHORT p = 0; p < function->cParams; ++p) {
            USHORT flags = function->lprgelemdescParam[p].paramdesc.wParamFlags;
            if (!(flags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)))
                ++count;
        }
        limits[MemberKey{function->memid, function->invkind}] = count;
        type->ReleaseFuncDesc(function);
    }
    type->ReleaseTypeAttr(attributes);
    return limits;
}

} // namespace

int MaxArguments(REFIID iid, DISPID id, WORD flags) {
    static std::map<IID, ArgumentLimits, IidLess> cache;
    auto it = cache.find(iid);
    if (it == cache.end()) {
        ITypeInfo* type = TypeInfoOf(iid);
        if (!type)
            return -1;
        it = cache.emplace(iid, ReadLimits(type)).first;
    }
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
        auto limit = it->second.find(MemberKey{id, kind.kind});
        if (limit != it->second.end())
            most = std::max(most, limit->second);
    }
    return most;
}
