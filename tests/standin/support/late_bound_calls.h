// Test support: plain IDispatch calls by member name, as a late-bound client makes
// them, on the stand-in spreadsheet application (wps.exe, "ket.application").
//
//   IDispatch* app = ...;                         // standin_session.h starts one
//   auto books = Get(app, L"Workbooks").Object();
//   auto book = Call(books.Get(), L"Add").Object();
//   auto sheet = Get(book.Get(), L"Worksheets", {1}).Object();   // default member Item
//   auto cell = Get(sheet.Get(), L"Range", {L"A1"}).Object();
//   EXPECT_EQ(S_OK, Put(cell.Get(), L"Value", L"11111111"));
//   EXPECT_EQ(L"11111111", Get(cell.Get(), L"Value").Text());
//   EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call(cell.Get(), L"Delete", {1, 2}).hr);
//
// Arguments are Arg values: integers (VT_I4), doubles, bools, texts (VT_BSTR), objects,
// Missing() (an omitted optional argument) or any VARIANT. Results are Value: the HRESULT
// and the VARIANT, with conversions. Every call goes across processes; the caller's
// thread is a single-threaded apartment.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace standin_test {

using Microsoft::WRL::ComPtr;

// One argument of a call, owning its VARIANT.
class Arg {
  public:
    Arg(int value) { V_VT(&v_) = VT_I4, V_I4(&v_) = value; }
    Arg(long value) { V_VT(&v_) = VT_I4, V_I4(&v_) = value; }
    Arg(double value) { V_VT(&v_) = VT_R8, V_R8(&v_) = value; }
    Arg(bool value) { V_VT(&v_) = VT_BOOL, V_BOOL(&v_) = value ? VARIANT_TRUE : VARIANT_FALSE; }
    Arg(const wchar_t* text) { V_VT(&v_) = VT_BSTR, V_BSTR(&v_) = SysAllocString(text); }
    Arg(const std::wstring& text) {
        V_VT(&v_) = VT_BSTR;
        V_BSTR(&v_) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    Arg(IDispatch* object) {
        V_VT(&v_) = VT_DISPATCH;
        V_DISPATCH(&v_) = object;
        if (object)
            object->AddRef();
    }
    Arg(const ComPtr<IDispatch>& object) : Arg(object.Get()) {}
    Arg(const VARIANT& value) { VariantCopy(&v_, const_cast<VARIANT*>(&value)); }
    Arg(const Arg& other) { VariantCopy(&v_, const_cast<VARIANT*>(&other.v_)); }
    Arg& operator=(const Arg& other) {
        if (this != &other) {
            VariantClear(&v_);
            VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
        }
        return *this;
    }
    ~Arg() { VariantClear(&v_); }
    const VARIANT& get() const { return v_; }

  private:
    VARIANT v_{};
};

// An optional argument left out (VT_ERROR / DISP_E_PARAMNOTFOUND).
inline Arg Missing() {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ERROR;
    V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
    return Arg(v);
}

// A one-dimensional array of texts with lower bound 1 (criteria lists and the like).
inline Arg TextArray(std::initializer_list<const wchar_t*> texts) {
    SAFEARRAYBOUND bound{static_cast<ULONG>(texts.size()), 1};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
    LONG index = 1;
    for (const wchar_t* text : texts) {
        VARIANT element;
        V_VT(&element) = VT_BSTR;
        V_BSTR(&element) = SysAllocString(text);
        SafeArrayPutElement(array, &index, &element);
        VariantClear(&element);
        ++index;
    }
    VARIANT v;
    V_VT(&v) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&v) = array;
    Arg arg(v);
    VariantClear(&v);
    return arg;
}

// The outcome of one call.
class Value {
  public:
    HRESULT hr = E_FAIL;

    Value() { VariantInit(&v_); }
    Value(const Value& other) : hr(other.hr) {
        VariantInit(&v_);
        VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
    }
    Value& operator=(const Value& other) {
        if (this != &other) {
            hr = other.hr;
            VariantClear(&v_);
            VariantCopy(&v_, const_cast<VARIANT*>(&other.v_));
        }
        return *this;
    }
    ~Value() { VariantClear(&v_); }

    VARIANT* out() { return &v_; }
    const VARIANT& get() const { return v_; }
    VARTYPE type() const { return V_VT(&v_); }
    bool ok() const { return SUCCEEDED(hr); }
    bool IsNull() const { return V_VT(&v_) == VT_NULL; }
    bool IsEmpty() const { return V_VT(&v_) == VT_EMPTY; }

    // The object held; null when the result is none (or Nothing).
    ComPtr<IDispatch> Object() const {
        ComPtr<IDispatch> object;
        if (V_VT(&v_) == VT_DISPATCH && V_DISPATCH(&v_))
            object = V_DISPATCH(&v_);
        return object;
    }
    // The value as text (numbers in their general form); empty when it does not convert.
    std::wstring Text() const {
        VARIANT text;
        VariantInit(&text);
        if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&v_), 0, VT_BSTR)))
            return L"";
        std::wstring result(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
        VariantClear(&text);
        return result;
    }
    double Number() const {
        VARIANT number;
        VariantInit(&number);
        if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&v_), 0, VT_R8)))
            return 0;
        return V_R8(&number);
    }
    bool Bool() const { return V_VT(&v_) == VT_BOOL && V_BOOL(&v_) != VARIANT_FALSE; }

    // Element (row, column) of a 2-D array result, 1-based.
    Value Element(long row, long column) const {
        Value element;
        element.hr = E_FAIL;
        if (V_VT(&v_) != (VT_ARRAY | VT_VARIANT))
            return element;
        LONG indices[2] = {row, column};
        element.hr = SafeArrayGetElement(V_ARRAY(&v_), indices, element.out());
        return element;
    }
    // Bounds of dimension `dimension` (1-based) of an array result.
    long Upper(UINT dimension) const {
        LONG upper = -1;
        if (V_VT(&v_) & VT_ARRAY)
            SafeArrayGetUBound(V_ARRAY(&v_), dimension, &upper);
        return upper;
    }

  private:
    VARIANT v_;
};

// A late-bound call: the member looked up by name, the arguments in order; `exception`,
// when given, receives the reason of a refusal.
inline Value Invoke(IDispatch* target, const wchar_t* member, WORD flags,
                    std::initializer_list<Arg> args, const Arg* putValue = nullptr,
                    EXCEPINFO* exception = nullptr) {
    Value result;
    if (!target) {
        result.hr = E_POINTER;
        return result;
    }
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    result.hr = target->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result.hr))
        return result;
    // DISPPARAMS hold the arguments last to first.
    std::vector<VARIANT> reversed;
    if (putValue)
        reversed.push_back(putValue->get());
    std::vector<VARIANT> given;
    for (const Arg& arg : args)
        given.push_back(arg.get());
    reversed.insert(reversed.end(), given.rbegin(), given.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), putValue ? &putId : nullptr,
                      static_cast<UINT>(reversed.size()), putValue ? 1u : 0u};
    result.hr = target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                               putValue ? nullptr : result.out(), exception, nullptr);
    return result;
}

inline Value Get(IDispatch* target, const wchar_t* member, std::initializer_list<Arg> args = {}) {
    return Invoke(target, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
inline Value Get(const ComPtr<IDispatch>& target, const wchar_t* member,
                 std::initializer_list<Arg> args = {}) {
    return Get(target.Get(), member, args);
}

inline Value Call(IDispatch* target, const wchar_t* member, std::initializer_list<Arg> args = {}) {
    return Invoke(target, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}
inline Value Call(const ComPtr<IDispatch>& target, const wchar_t* member,
                  std::initializer_list<Arg> args = {}) {
    return Call(target.Get(), member, args);
}

inline HRESULT Put(IDispatch* target, const wchar_t* member, const Arg& value,
                   std::initializer_list<Arg> args = {}) {
    return Invoke(target, member, DISPATCH_PROPERTYPUT, args, &value).hr;
}
inline HRESULT Put(const ComPtr<IDispatch>& target, const wchar_t* member, const Arg& value,
                   std::initializer_list<Arg> args = {}) {
    return Put(target.Get(), member, value, args);
}

// The class of "ket.application"; CLSID_NULL when it is not registered.
inline CLSID StandinClass() {
    CLSID clsid = CLSID_NULL;
    CLSIDFromProgID(L"ket.application", &clsid);
    return clsid;
}

// The running application, as GetActiveObject finds it; null when none runs.
inline ComPtr<IDispatch> AttachRunning(HRESULT* hr = nullptr) {
    ComPtr<IUnknown> unknown;
    ComPtr<IDispatch> dispatch;
    HRESULT result = GetActiveObject(StandinClass(), nullptr, &unknown);
    if (SUCCEEDED(result))
        result = unknown.As(&dispatch);
    if (hr)
        *hr = result;
    return dispatch;
}

} // namespace standin_test
