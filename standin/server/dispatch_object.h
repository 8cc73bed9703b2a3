// The base of every automation object of the server: IUnknown and IDispatch over the
// type information of the object's interface, taken from the server's own type library.
// An object derives from DispatchObject<ISpreadX> and implements ISpreadX's members; the
// dispatch layer (DispInvoke) checks argument counts, fills omitted optional arguments
// and converts argument types from the declarations, so members see well-formed calls.
//
// To write a new object (the render side's ChartObjects, Shapes ...):
//   class ChartObjectsObject final : public DispatchObject<ISpreadChartObjects> { ... };
//   auto object = MakeObject<ChartObjectsObject>(args...);   // ComPtr, count 1
// Every method body runs inside Guarded(), so an exception never leaves the server.
//
// Every object answers IExternalConnection, so COM tells it when clients in other
// processes hold it; the server lives while any object is held (server_lifetime.h).
//
// A member that refuses a call says why with Refuse() (refusal.h); callers get the
// reason in the call's exception information and as the error object
// (ISupportErrorInfo). Arguments given to a property that takes none go to the default
// member of the object it hands out (default_member.h).
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <new>
#include <utility>

#include "object_model.h"
#include "server/default_member.h"
#include "server/refusal.h"
#include "server/server_lifetime.h"
#include "server/type_library.h"

using Microsoft::WRL::ComPtr;

// Runs a member's body; an exception becomes a failed call.
template <class Body> HRESULT Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

template <class Interface>
class DispatchObject : public Interface, public IExternalConnection, public ISupportErrorInfo {
  public:
    DispatchObject() { ServerObjectCreated(static_cast<Interface*>(this)); }
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, __uuidof(Interface))) {
            *out = static_cast<Interface*>(this);
        } else if (IsEqualIID(iid, IID_IExternalConnection)) {
            *out = static_cast<IExternalConnection*>(this);
        } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
            *out = static_cast<ISupportErrorInfo*>(this);
        } else if (!QueryOther(iid, out)) {
            return E_NOINTERFACE;
        }
        static_cast<IUnknown*>(*out)->AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IExternalConnection, called by the object's stub manager. Only whether the object
    // has any strong connection matters to the server: Wine reports the first and the
    // last, Windows each one.
    DWORD STDMETHODCALLTYPE AddConnection(DWORD type, DWORD) override {
        if (type & EXTCONN_STRONG) {
            if (connections_++ == 0)
                ServerObjectConnected();
        }
        return connections_;
    }
    DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD type, DWORD, BOOL) override {
        if ((type & EXTCONN_STRONG) && connections_ > 0) {
            if (--connections_ == 0)
                ServerObjectDisconnected();
        }
        return connections_;
    }

    // ISupportErrorInfo: every failed call leaves its reason (ReportRefusal).
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, __uuidof(Interface)) || IsEqualIID(iid, IID_IDispatch) ? S_OK
                                                                                      : S_FALSE;
    }

    // IDispatch, from the type information of Interface.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        ITypeInfo* type = TypeInfoOf(__uuidof(Interface));
        if (!type)
            return E_FAIL;
        type->AddRef();
        *info = type;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        ITypeInfo* type = TypeInfoOf(__uuidof(Interface));
        if (!type)
            return E_FAIL;
        return DispGetIDsOfNames(type, names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        ITypeInfo* type = TypeInfoOf(__uuidof(Interface));
        if (!type)
            return E_FAIL;
        if (!params)
            return E_INVALIDARG;
        int most = MaxArguments(__uuidof(Interface), id, flags);
        if (most >= 0 && params->cArgs > static_cast<UINT>(most)) {
            if (IsObjectPropertyWithoutParameters(__uuidof(Interface), id, flags))
                return InvokeDefaultMemberOfResult(static_cast<Interface*>(this), id, lcid, flags,
                                                   params, result, exception, argumentError);
            return DISP_E_BADPARAMCOUNT;
        }
        ForgetRefusal();
        EXCEPINFO raised{};
        HRESULT hr = DispInvoke(static_cast<Interface*>(this), type, id, flags, params, result,
                                &raised, argumentError);
        if (hr == DISP_E_EXCEPTION)
            ReportRefusal(__uuidof(Interface), raised, exception);
        return hr;
    }

  protected:
    virtual ~DispatchObject() {
        // Gone while still counted as held (the server disconnected it): it holds
        // nothing any more.
        if (connections_ > 0)
            ServerObjectDisconnected();
        ServerObjectDestroyed(static_cast<Interface*>(this));
    }
    // Further interfaces an object answers (not AddRef'd here).
    virtual bool QueryOther(REFIID, void**) { return false; }

  private:
    ULONG references_ = 1;
    DWORD connections_ = 0;
};

// A new object with one reference, owned by the returned pointer. The first reference
// goes in through the pointer's address: MinGW's ComPtr::Attach takes a reference of its
// own, which would keep every object alive for the life of the process.
template <class Object, class... Args> ComPtr<Object> MakeObject(Args&&... args) {
    ComPtr<Object> object;
    *object.GetAddressOf() = new Object(std::forward<Args>(args)...);
    return object;
}

// Hands an object out through an [out, retval] pointer.
template <class Object, class Interface>
HRESULT ReturnObject(const ComPtr<Object>& object, Interface** out) {
    if (!out)
        return E_POINTER;
    *out = object.Get();
    if (*out)
        (*out)->AddRef();
    return S_OK;
}
