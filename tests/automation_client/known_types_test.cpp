// What the client keeps of an object's type between calls, and where it binds.
#include "probe_fixture.h"

#include <wrl/client.h>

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

} // namespace
