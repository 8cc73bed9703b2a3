/*
 * Loads the type library from the running executable once and caches each interface's type
 * information by IID. Both live in function-local statics for the whole process, so callers get
 * pointers without AddRef.
 */
#include "type_library.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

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
        // A result equal to the buffer size means the path was truncated, so the buffer doubles
        // and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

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
