// What the client keeps of an object's type between calls, and where it binds.
#include "probe_fixture.h"

#include <wrl/client.h>

#include <string>

#include "automation/app_references.h"
#include "counted_type_info.h"

using Microsoft::WRL::ComPtr;

namespace {

// A probe that describes itself through a counted type information.
class CountedTypeCalls : public ClientCalls {
  protected:
    void SetUp() override {
        ClientCalls::SetUp();
        ReleaseKnownTypes(); // nothing from an earlier test
        counted.Attach(CountedTypeInfo::Create(ProbeInterfaceTypeInfo(), RefusesBinder()));
        counted->Release(); // MinGW's Attach counted it once more
        probe->handedOut = counted.Get();
    }
    void TearDown() override {
        ReleaseKnownTypes();
        ClientCalls::TearDown();
    }
    virtual bool RefusesBinder() const { return false; }

    ComPtr<CountedTypeInfo> counted;
};

TEST_F(CountedTypeCalls, TheBinderOfATypeIsAskedForOnceAndKeptUntilReleased) {
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_EQ(ComGetNumber(cell, "number"), 0);
    EXPECT_TRUE(ComPutProperty(cell, "Number", arg::Dbl(1.5)));
    EXPECT_EQ(counted->binderRequests, 1);
    EXPECT_GT(counted->References(), 1u) << "the type information is kept";
    ASSERT_EQ(probe->arrivals.size(), 3u);
    EXPECT_EQ(probe->arrivals[2].flags, DISPATCH_PROPERTYPUT) << "each call binds anew";

    ReleaseKnownTypes();
    EXPECT_EQ(counted->References(), 1u);
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_EQ(counted->binderRequests, 2);
}

TEST_F(CountedTypeCalls, TheEndOfComOnTheThreadReleasesWhatIsKept) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); // a nested initialisation
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    CoUninitialize();
    EXPECT_GT(counted->References(), 1u) << "not the thread's last CoUninitialize";

    SetCallObserver(nullptr);
    ReleaseObject(cell);
    CoUninitialize();
    EXPECT_EQ(counted->References(), 1u);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); // for TearDown
}

TEST_F(CountedTypeCalls, ReleaseGlobalsLetsGoOfWhatIsKept) {
    InitGlobals();
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_GT(counted->References(), 1u) << "the type information is kept";
    ReleaseGlobals();
    EXPECT_EQ(counted->References(), 1u);
}

// The probe's library registered on this machine under its own GUID, version and
// locale, for the length of one test.
class RegisteredLibrary {
  public:
    RegisteredLibrary() {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        ComPtr<ITypeLib> library;
        registered = SUCCEEDED(LoadTypeLibEx(path, REGKIND_NONE, &library)) &&
                     SUCCEEDED(RegisterTypeLib(library.Get(), path, nullptr));
    }
    ~RegisteredLibrary() { Unregister(); }
    void Unregister() {
        if (registered)
            UnRegisterTypeLib(LIBID_ProbeLibrary, 1, 0, 0, ownSysKind);
        registered = false;
    }
    bool registered = false;

  private:
#ifdef _WIN64
    static const SYSKIND ownSysKind = SYS_WIN64;
#else
    static const SYSKIND ownSysKind = SYS_WIN32;
#endif
};

// The type information refuses its binder: only a local copy of the type can bind.
class UnboundTypeCalls : public CountedTypeCalls {
  protected:
    bool RefusesBinder() const override { return true; }
};

TEST_F(UnboundTypeCalls, ARegisteredLibraryBindsAgainstALocalCopyOfTheType) {
    RegisteredLibrary library;
    ASSERT_TRUE(library.registered);
    EXPECT_EQ(ComGetText(cell, "DESCRIBE"), "probe");
    EXPECT_EQ(ComGetText(cell, "Sink"), "") << "a put-only property is still not read";
    EXPECT_TRUE(ComPutProperty(cell, "sink", arg::Text("s")));
    EXPECT_EQ(counted->binderRequests, 0);
    ASSERT_EQ(probe->arrivals.size(), 2u);
    EXPECT_EQ(probe->arrivals[0].flags, DISPATCH_METHOD);
    EXPECT_EQ(probe->arrivals[1].flags, DISPATCH_PROPERTYPUT);

    // Without the registration the type information's own binder is asked for; it
    // refuses, so the object is called by name.
    library.Unregister();
    ReleaseKnownTypes();
    probe->arrivals.clear();
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_EQ(counted->binderRequests, 1);
    EXPECT_EQ(OnlyArrival().flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
}

// A type information that gave no binder is asked again on the next call: a refusal
// may have been a busy application's, for a moment.
TEST_F(UnboundTypeCalls, ARefusedBinderIsAskedForAgainOnTheNextCall) {
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_EQ(counted->binderRequests, 1);
    EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
    EXPECT_EQ(counted->binderRequests, 2);
    EXPECT_EQ(counted->References(), 1u) << "nothing is kept of it";
}

// A library of the probe's GUID that is not the probe's own: another version or
// another locale, made with ICreateTypeLib2 and registered where the probe's own would
// be, holding a type of IProbe's GUID (with none of its members).
class ForeignLibrary {
  public:
    ForeignLibrary(WORD minorVersion, LCID lcid) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + L"foreign_probe.tlb";
        ComPtr<ICreateTypeLib2> library;
        ComPtr<ICreateTypeInfo> type;
        made = SUCCEEDED(CreateTypeLib2(ownSysKind, path_.c_str(), &library)) &&
               SUCCEEDED(library->SetGuid(LIBID_ProbeLibrary)) &&
               SUCCEEDED(library->SetVersion(1, minorVersion)) &&
               SUCCEEDED(library->SetLcid(lcid)) &&
               SUCCEEDED(library->SetName(const_cast<LPOLESTR>(L"ProbeLibrary"))) &&
               SUCCEEDED(library->CreateTypeInfo(const_cast<LPOLESTR>(L"IProbe"), TKIND_INTERFACE,
                                                 &type)) &&
               SUCCEEDED(type->SetGuid(__uuidof(IProbe))) && SUCCEEDED(type->LayOut()) &&
               SUCCEEDED(library->SaveAllChanges());
        // Under the key of the probe's own version and locale, so that only what the
        // loaded library says of itself tells the two apart; where RegisterTypeLib
        // would write it (Wine reads type libraries from the machine's classes only).
        const std::wstring key = LibraryKey() + L"\\1.0\\0\\" + platformName;
        HKEY opened = nullptr;
        made = made && RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                       nullptr, &opened, nullptr) == ERROR_SUCCESS;
        if (opened) {
            made = RegSetValueExW(
                       opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path_.c_str()),
                       static_cast<DWORD>((path_.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS &&
                   made;
            RegCloseKey(opened);
        }
    }
    ~ForeignLibrary() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, LibraryKey().c_str());
        DeleteFileW(path_.c_str());
    }
    ForeignLibrary(const ForeignLibrary&) = delete;
    ForeignLibrary& operator=(const ForeignLibrary&) = delete;

    // Whether this machine now loads it for the probe's own GUID, version and locale.
    bool LoadsInPlaceOfTheProbes() const {
        ComPtr<ITypeLib> loaded;
        TLIBATTR* attributes = nullptr;
        if (FAILED(LoadRegTypeLib(LIBID_ProbeLibrary, 1, 0, 0, &loaded)) ||
            FAILED(loaded->GetLibAttr(&attributes)))
            return false;
        const bool foreign = attributes->wMinorVerNum != 0 || attributes->lcid != 0;
        loaded->ReleaseTLibAttr(attributes);
        return foreign;
    }

    bool made = false;

  private:
    static std::wstring LibraryKey() {
        wchar_t guid[40];
        StringFromGUID2(LIBID_ProbeLibrary, guid, 40);
        return std::wstring(L"TypeLib\\") + guid;
    }
#ifdef _WIN64
    static const SYSKIND ownSysKind = SYS_WIN64;
    static constexpr const wchar_t* platformName = L"win64";
#else
    static const SYSKIND ownSysKind = SYS_WIN32;
    static constexpr const wchar_t* platformName = L"win32";
#endif
    std::wstring path_;
};

struct ForeignCase {
    const char* behaviour;
    WORD minorVersion;
    LCID lcid;
};

const ForeignCase ForeignCases[] = {
    {"AnotherVersion", 1, 0},
    {"AnotherLocale", 0,
     MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT)},
};

// The probe's own binder is asked for, and the call reaches the probe.
TEST_F(CountedTypeCalls, ARegisteredLibraryOfAnotherVersionOrLocaleIsNotBoundAgainst) {
    for (const ForeignCase& c : ForeignCases) {
        SCOPED_TRACE(c.behaviour);
        ReleaseKnownTypes();
        const int requestsBefore = counted->binderRequests;
        ForeignLibrary library(c.minorVersion, c.lcid);
        ASSERT_TRUE(library.made);
        ASSERT_TRUE(library.LoadsInPlaceOfTheProbes());
        EXPECT_EQ(ComGetText(cell, "Describe"), "probe");
        EXPECT_EQ(counted->binderRequests, requestsBefore + 1);
    }
}

} // namespace
