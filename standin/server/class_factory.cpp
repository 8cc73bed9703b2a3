/*
 * Holds one process-wide class object whose CreateInstance makes nothing new. It asks the
 * application object given at registration for the requested interface. The factory is a static
 * object, so its reference counts are fixed and never free it. It answers only IUnknown and
 * IClassFactory. Registration passes REGCLS_SINGLEUSE together with CLSCTX_LOCAL_SERVER.
 */
#include "server/class_factory.h"

#include "server/registration.h"

namespace {

class ApplicationFactory final : public IClassFactory {
  public:
    IUnknown* application = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // Lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // Aggregation is refused, because the one application object cannot take an outer unknown.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // E_UNEXPECTED answers a creation that arrives before any application has been registered.
        return application ? application->QueryInterface(iid, out) : E_UNEXPECTED;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

ApplicationFactory factory;

} // namespace

HRESULT RegisterApplicationFactory(IUnknown* application, DWORD& cookie) {
    factory.application = application;
    return CoRegisterClassObject(CLSID_StandinApplication, &factory, CLSCTX_LOCAL_SERVER,
                                 REGCLS_SINGLEUSE, &cookie);
}
