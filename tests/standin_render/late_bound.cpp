/*
 * Implements the late-bound helpers. Value's factories each build one owned VARIANT of a fixed
 * type, and its readers convert a temporary copy, giving 0 or an empty string when conversion
 * fails. Invoke turns a member name into a DISPID and calls it through IDispatch. Get, Call and
 * Put wrap Invoke with an EXPECT on S_OK. StandInApplication creates the server by ProgID and, on
 * destruction, quits it with alerts off.
 */
#include "late_bound.h"

#include <gtest/gtest.h>

Value Value::Long(long n) {
    Value value;
    V_VT(&value.v_) = VT_I4;
    V_I4(&value.v_) = n;
    return value;
}

Value Value::Double(double d) {
    Value value;
    V_VT(&value.v_) = VT_R8;
    V_R8(&value.v_) = d;
    return value;
}

Value Value::Text(const std::wstring& s) {
    Value value;
    V_VT(&value.v_) = VT_BSTR;
    // Passing the length copies the whole string, embedded nulls included, without relying on a
    // terminator.
    V_BSTR(&value.v_) = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return value;
}

Value Value::Bool(bool b) {
    Value value;
    V_VT(&value.v_) = VT_BOOL;
    V_BOOL(&value.v_) = b ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

double Value::AsDouble() const {
    VARIANT converted;
    VariantInit(&converted);
    double result = 0;
    // On a failed conversion the result stays 0, so text that is not a number reads as 0 here and
    // the caller cannot tell.
    if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(&v_), 0, VT_R8)))
        result = V_R8(&converted);
    VariantClear(&converted);
    return result;
}

std::wstring Value::AsText() const {
    VARIANT converted;
    VariantInit(&converted);
    std::wstring result;
    if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT*>(&v_), 0, VT_BSTR)))
        result.assign(V_BSTR(&converted), SysStringLen(V_BSTR(&converted)));
    VariantClear(&converted);
    return result;
}

HRESULT Invoke(IDispatch* object, const wchar_t* name, WORD flags,
               std::initializer_list<Value> args, Value* result) {
    if (!object)
        return E_POINTER;
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    // Automation takes the arguments last first.
    std::vector<VARIANT> reversed;
    // Example: args {a, b, c} become rgvarg {c, b, a}. The VARIANT structs are copied bitwise, so
    // the Values in args keep ownership and nothing here frees them.
    for (auto it = args.end(); it != args.begin();)
        reversed.push_back((--it)->raw());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // Automation expects a property put's value to be named DISPID_PROPERTYPUT; `named` must
    // outlive the Invoke call because params points at it.
    DISPID named = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    // A result slot is always given, so a value returned to a caller that passed nullptr still has
    // an owner that clears it.
    Value ignored;
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                          result ? result->get() : ignored.get(), nullptr, nullptr);
}

Value Get(IDispatch* object, const wchar_t* name, std::initializer_list<Value> args) {
    Value result;
    // Allowing both flags lets a parameterised read such as Item(index) work through the same
    // call.
    const HRESULT hr = Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, &result);
    EXPECT_EQ(hr, S_OK) << "reading " << std::string(name, name + wcslen(name));
    return result;
}

Value Call(IDispatch* object, const wchar_t* name, std::initializer_list<Value> args) {
    Value result;
    const HRESULT hr = Invoke(object, name, DISPATCH_METHOD, args, &result);
    EXPECT_EQ(hr, S_OK) << "calling " << std::string(name, name + wcslen(name));
    return result;
}

void Put(IDispatch* object, const wchar_t* name, const Value& value) {
    const HRESULT hr = Invoke(object, name, DISPATCH_PROPERTYPUT, {value}, nullptr);
    EXPECT_EQ(hr, S_OK) << "writing " << std::string(name, name + wcslen(name));
}

StandInApplication::StandInApplication() {
    CLSID clsid;
    // started_ keeps the first failing HRESULT, from the ProgID lookup or from creating the local
    // server.
    started_ = CLSIDFromProgID(L"ket.application", &clsid);
    if (SUCCEEDED(started_))
        started_ =
            CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&application_));
}

StandInApplication::~StandInApplication() {
    if (!application_)
        return;
    // Alerts go off first; Quit's own result is not checked, so only the Put can add a failure
    // during teardown.
    Put(application_.Get(), L"DisplayAlerts", Value::Bool(false));
    Invoke(application_.Get(), L"Quit", DISPATCH_METHOD, {}, nullptr);
}
