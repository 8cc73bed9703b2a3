#include "server/running_object.h"

#include <windows.h>
#include <oleauto.h>

namespace {

// Answers IDispatch by passing every call to the application object.
class ApplicationForwarder final : public IDispatch {
  public:
    explicit ApplicationForwarder(IDispatch* target) : target_(target) { target_->AddRef(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch))
            return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) {
            IDispatch* target = target_;
            delete this;
            target->Release();
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return target_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return target_->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return target_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return target_->Invoke(id, iid, lcid, flags, params, result, exception, argumentError);
    }

  private:
    ~ApplicationForwarder() = default;
    ULONG references_ = 1;
    IDispatch* target_;
};

DWORD registration = 0;
bool registered = false;

} // namespace

HRESULT RegisterRunningObject(REFCLSID clsid, IDispatch* application) {
    if (registered)
        return S_OK;
    auto* forwarder = new ApplicationForwarder(application);
    HRESULT hr = RegisterActiveObject(forwarder, clsid, ACTIVEOBJECT_STRONG, &registration);
    forwarder->Release();
    registered = SUCCEEDED(hr);
    return hr;
}

void RevokeRunningObject() {
    if (!registered)
        return;
    registered = false;
    RevokeActiveObject(registration, nullptr);
}

bool RunningObjectRegistered() {
    return registered;
}
