// Late-bound calls on the stand-in application's objects, as a test client makes them:
// members by name, arguments in their written order.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

// Owns one VARIANT.
class Value {
  public:
    Value() { VariantInit(&v_); }
    Value(const Value& other) {
        VariantInit(&v_);
        VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
    }
    Value& operator=(const Value& other) {
        if (this != &other)
            VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
        return *this;
    }
    ~Value() { VariantClear(&v_); }

    static Value Long(long n);
    static Value Double(double d);
    static Value Text(const std::wstring& s);
    static Value Bool(bool b);

    VARIANT* get() { return &v_; }
    const VARIANT& raw() const { return v_; }
    IDispatch* Object() const { return V_VT(&v_) == VT_DISPATCH ? V_DISPATCH(&v_) : nullptr; }
    double AsDouble() const;
    long AsLong() const { return static_cast<long>(AsDouble()); }
    std::wstring AsText() const;

  private:
    VARIANT v_;
};

// Calls `name` on `object` with `flags` (DISPATCH_METHOD, DISPATCH_PROPERTYGET ...).
HRESULT Invoke(IDispatch* object, const wchar_t* name, WORD flags,
               std::initializer_list<Value> args, Value* result);

// A property read or method call that must succeed; EXPECTs on failure and gives an
// empty value.
Value Get(IDispatch* object, const wchar_t* name, std::initializer_list<Value> args = {});
Value Call(IDispatch* object, const wchar_t* name, std::initializer_list<Value> args = {});
void Put(IDispatch* object, const wchar_t* name, const Value& value);

// The stand-in application, started through COM, quit when the test is done.
class StandInApplication {
  public:
    StandInApplication();
    ~StandInApplication();
    IDispatch* get() const { return application_.Get(); }
    HRESULT started() const { return started_; }

  private:
    ComPtr<IDispatch> application_;
    HRESULT started_ = E_FAIL;
};
