/*
 * Writes and removes the server's COM registration under Software\Classes. The entries cover the
 * ProgID, the CLSID with its LocalServer32 and TypeLib keys, and the type library's version and
 * platform keys. Every path and type library entry names this executable. Both registering and
 * unregistering use HKCU, plus HKLM when the process runs under Wine, detected through an ntdll
 * export.
 */
#include "server/registration.h"

#include <oleauto.h>

#include <string>
#include <vector>

#include "object_model.h"
#include "server/type_library.h"

// {5A1FF600-E19A-48F9-B252-4BF35CA458E7}: the coclass of object_model.idl.
const CLSID CLSID_StandinApplication = {
    0x5a1ff600, 0xe19a, 0x48f9, {0xb2, 0x52, 0x4b, 0xf3, 0x5c, 0xa4, 0x58, 0xe7}};

namespace {

// Per-user classes: HKCU\Software\Classes takes precedence over the machine's classes for
// this user and needs no administrator. Wine (checked with 7.0) does not merge the user's
// classes into HKEY_CLASSES_ROOT: CLSIDFromProgID answers REGDB_E_CLASSNOTREG for a class
// registered there only. Under Wine the registration therefore goes to the machine's
// classes of the prefix (HKLM\Software\Classes) as well; the prefix is the project's own.
constexpr const wchar_t* kClassesRoot = L"Software\\Classes\\";

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports this function; a missing export means Windows.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// HKCU always comes first, so a failure under Wine's HKLM leaves the per-user entries in place.
std::vector<HKEY> RegistrationRoots() {
    std::vector<HKEY> roots{HKEY_CURRENT_USER};
    if (RunningUnderWine())
        roots.push_back(HKEY_LOCAL_MACHINE);
    return roots;
}

std::wstring GuidText(REFGUID guid) {
    wchar_t text[40];
    // A braced GUID takes 38 characters plus the terminator, so 40 fits.
    StringFromGUID2(guid, text, 40);
    return text;
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH * 2];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return std::wstring(path, length);
}

HRESULT SetValue(HKEY root, const std::wstring& key, const wchar_t* name,
                 const std::wstring& value) {
    HKEY handle;
    // Creates the key and any missing parent keys, or opens the key if it exists.
    LONG status = RegCreateKeyExW(root, (kClassesRoot + key).c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    // The key is closed whatever happened, and the result reflects only the write.
    return HRESULT_FROM_WIN32(status);
}

void DeleteTree(const std::wstring& key) {
    // Failures, such as a key that was never written, are ignored.
    for (HKEY root : RegistrationRoots())
        RegDeleteTreeW(root, (kClassesRoot + key).c_str());
}

} // namespace

HRESULT RegisterServer() {
    const std::wstring clsid = GuidText(CLSID_StandinApplication);
    const std::wstring libid = GuidText(LIBID_SpreadsheetObjects);
    const std::wstring path = OwnPath();
#ifdef _WIN64
    const wchar_t* platform = L"win64";
#else
    const wchar_t* platform = L"win32";
#endif
    struct Entry {
        std::wstring key;
        const wchar_t* name;
        std::wstring value;
    } entries[] = {
        {kProgId, nullptr, L"Spreadsheet Application"},
        {std::wstring(kProgId) + L"\\CLSID", nullptr, clsid},
        {L"CLSID\\" + clsid, nullptr, L"Spreadsheet Application"},
        {L"CLSID\\" + clsid + L"\\LocalServer32", nullptr, L"\"" + path + L"\""},
        {L"CLSID\\" + clsid + L"\\ProgID", nullptr, kProgId},
        {L"CLSID\\" + clsid + L"\\TypeLib", nullptr, libid},
        {L"TypeLib\\" + libid + L"\\1.0", nullptr, L"Spreadsheet objects"},
        {L"TypeLib\\" + libid + L"\\1.0\\0\\" + platform, nullptr, path},
        {L"TypeLib\\" + libid + L"\\1.0\\FLAGS", nullptr, L"0"},
    };
    // The first failed write stops the loop and leaves the entries already written in place.
    for (HKEY root : RegistrationRoots()) {
        for (const Entry& entry : entries) {
            HRESULT hr = SetValue(root, entry.key, entry.name, entry.value);
            if (FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

// This always reports S_OK, whatever the deletions did.
HRESULT UnregisterServer() {
    DeleteTree(kProgId);
    DeleteTree(L"CLSID\\" + GuidText(CLSID_StandinApplication));
    DeleteTree(L"TypeLib\\" + GuidText(LIBID_SpreadsheetObjects));
    return S_OK;
}
