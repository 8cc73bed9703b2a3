// Reading the VARIANT arguments of members and making VARIANT results. Every reader
// fails with a DISP_E_* or E_INVALIDARG code instead of guessing.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <vector>

#include "model/cell.h"

// The value behind VT_BYREF | VT_VARIANT.
const VARIANT& Deref(const VARIANT& v);

// An optional parameter left out: VT_ERROR/DISP_E_PARAMNOTFOUND (or VT_EMPTY).
bool IsMissing(const VARIANT& v);

HRESULT ReadLong(const VARIANT& v, long& out);
HRESULT ReadDouble(const VARIANT& v, double& out);
HRESULT ReadBool(const VARIANT& v, bool& out);
HRESULT ReadText(const VARIANT& v, std::wstring& out);

// Optional parameters: `fallback` when left out.
HRESULT ReadOptionalLong(const VARIANT& v, long fallback, long& out);
HRESULT ReadOptionalBool(const VARIANT& v, bool fallback, bool& out);
HRESULT ReadOptionalText(const VARIANT& v, const std::wstring& fallback, std::wstring& out);

std::wstring FromBstr(BSTR text);
HRESULT ReturnText(const std::wstring& text, BSTR* out);

// Results held in a VARIANT.
void SetText(VARIANT* out, const std::wstring& text);
void SetDouble(VARIANT* out, double value);
void SetLong(VARIANT* out, long value);
void SetBool(VARIANT* out, bool value);
void SetNull(VARIANT* out);

// A cell value as the object model hands it out: empty, a double, a text, a boolean or
// an error value.
void SetCellValue(VARIANT* out, const CellValue& value);

// A VARIANT written to a cell: numbers, booleans, dates as numbers; texts read as typed.
HRESULT CellValueFromVariant(const VARIANT& v, CellValue& out, std::wstring& formula);

// Owns a VARIANT on the stack.
class ScopedVariant {
  public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    VARIANT* operator&() { return &value_; }
    VARIANT& get() { return value_; }

  private:
    VARIANT value_;
};
