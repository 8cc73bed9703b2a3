// The automation object the client's tests call: it implements IProbe (probe.idl)
// through its own type library and writes down every invocation exactly as it
// arrived, before the type library's dispatching reads it.
#pragma once

#include <string>
#include <vector>

#include <windows.h>
#include <oaidl.h>

#include "probe.h"

// One invocation as it reached the object.
struct Arrival {
    DISPID id = DISPID_UNKNOWN;
    WORD flags = 0;
    LCID lcid = 0;
    bool hadExceptionInfo = false;
    std::vector<VARTYPE> types;      // in the caller's order (DISPPARAMS holds them reversed)
    std::vector<std::wstring> texts; // each value as text, references followed
    std::vector<SCODE> errors;       // the code of each VT_ERROR argument, 0 for others
    std::vector<DISPID> named;
};

// Type information from the probe's type library (not AddRef'd; they live as long as
// the process): DProbeFields, and the vtable half of the dual IProbe.
ITypeInfo* ProbeFieldsTypeInfo();
ITypeInfo* ProbeInterfaceTypeInfo();

// Which description of itself a probe hands out from GetTypeInfo: a dual interface
// has two (the vtable interface and the dispatch interface), and some objects have
// none and answer E_NOTIMPL.
// WithFields hands out the dispatch interface DProbeFields, whose Level and Label
// are variables.
enum class Described { AsInterface, AsDispatch, Not, WithFields };

class ProbeObject : public IProbe {
  public:
    // A new probe with one reference, which the caller owns.
    static ProbeObject* Create(Described described = Described::AsInterface);
    // How many probes are alive in the process.
    static int Alive();

    std::vector<Arrival> arrivals;
    std::wstring sink;
    double number = 0;
    bool targetSet = false;
    double level = 0;
    // When set, GetTypeInfo hands this out instead of the probe's own description.
    ITypeInfo* handedOut = nullptr; // not owned; outlives the probe

    ULONG References() const { return references_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;
    // IProbe
    HRESULT STDMETHODCALLTYPE Describe(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE put_Sink(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Number(double* value) override;
    HRESULT STDMETHODCALLTYPE put_Number(double value) override;
    HRESULT STDMETHODCALLTYPE Three(VARIANT first, VARIANT second, VARIANT third) override;
    HRESULT STDMETHODCALLTYPE ByReference(VARIANT* any, LONG* whole, BSTR* text,
                                          SAFEARRAY** list) override;
    HRESULT STDMETHODCALLTYPE Join(BSTR separator, SAFEARRAY* parts, BSTR* joined) override;
    HRESULT STDMETHODCALLTYPE Give(LONG which, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE Fail() override;
    HRESULT STDMETHODCALLTYPE putref_Target(IDispatch* object) override;
    HRESULT STDMETHODCALLTYPE get_Child(LONG index, IDispatch** child) override;

    static const DISPID joinId = 6;
    static constexpr DISPID levelId = 11, labelId = 12;

  private:
    explicit ProbeObject(Described described);
    HRESULT InvokeJoin(const DISPPARAMS& params, VARIANT* result);
    HRESULT InvokeField(DISPID id, WORD flags, const DISPPARAMS& params, VARIANT* result);
    virtual ~ProbeObject();

    ULONG references_ = 1;
    Described described_;
};

// What Give(which) returns.
enum GiveKind : LONG {
    GiveEightOnes = 0, // VT_I4 11111111
    GiveNull = 1,
    GiveArray = 2, // two VARIANTs
    GiveEmpty = 3,
    GiveTwoAndAHalf = 4, // VT_R8 2.5
    GiveChineseText = 5, // VT_BSTR "中文"
    GiveItself = 6,      // VT_DISPATCH
    GiveLetters = 7,     // VT_BSTR "abc"
    GiveNoObject = 8,    // VT_DISPATCH, null
    GiveTrue = 9,        // VT_BOOL
    GiveDecimalText = 10 // VT_BSTR "12.5"
};
