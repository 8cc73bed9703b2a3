/*
 * Converts between VARIANT arguments and the server's own values. Readers first look through one
 * VT_BYREF | VT_VARIANT level, then refuse errors, nulls and arrays before letting
 * VariantChangeType convert. Optional readers treat a left-out parameter as the fallback. The Set
 * functions overwrite their target without clearing it first, so the caller hands in an
 * uninitialised or already cleared VARIANT.
 */
#include "server/variant_args.h"

#include "model/cell_text.h"

const VARIANT& Deref(const VARIANT& v) {
    // A null reference is returned as the wrapper itself, which then converts as a byref value.
    if (V_VT(&v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&v))
        return *V_VARIANTREF(&v);
    return v;
}

bool IsMissing(const VARIANT& raw) {
    const VARIANT& v = Deref(raw);
    // VT_EMPTY counts as missing too, so an explicitly empty argument also takes the fallback.
    return V_VT(&v) == VT_EMPTY || (V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND);
}

static HRESULT Convert(const VARIANT& raw, VARTYPE type, VARIANT& out) {
    const VARIANT& v = Deref(raw);
    // VT_NULL is refused here rather than converted, so a Null argument fails with a type
    // mismatch.
    if (V_VT(&v) == VT_ERROR || V_VT(&v) == VT_NULL || (V_VT(&v) & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;
    VariantInit(&out);
    return VariantChangeType(&out, const_cast<VARIANT*>(&v), 0, type);
}

HRESULT ReadLong(const VARIANT& v, long& out) {
    double number;
    HRESULT hr = ReadDouble(v, number);
    if (FAILED(hr))
        return hr;
    // Written so that NaN, for which every comparison is false, is refused too.
    if (!(number >= -2147483648.0 && number <= 2147483647.0))
        return DISP_E_OVERFLOW;
    // The cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2; the range check above keeps
    // it defined.
    out = static_cast<long>(number);
    return S_OK;
}

HRESULT ReadDouble(const VARIANT& v, double& out) {
    VARIANT converted;
    HRESULT hr = Convert(v, VT_R8, converted);
    if (FAILED(hr))
        return hr;
    out = V_R8(&converted);
    return S_OK;
}

HRESULT ReadBool(const VARIANT& v, bool& out) {
    VARIANT converted;
    HRESULT hr = Convert(v, VT_BOOL, converted);
    if (FAILED(hr))
        return hr;
    out = V_BOOL(&converted) != VARIANT_FALSE;
    return S_OK;
}

HRESULT ReadText(const VARIANT& v, std::wstring& out) {
    VARIANT converted;
    HRESULT hr = Convert(v, VT_BSTR, converted);
    if (FAILED(hr))
        return hr;
    out = FromBstr(V_BSTR(&converted));
    // Converting to VT_BSTR allocates a string, so it is cleared here; the number and boolean
    // results hold nothing to free.
    VariantClear(&converted);
    return S_OK;
}

HRESULT ReadOptionalLong(const VARIANT& v, long fallback, long& out) {
    if (IsMissing(v)) {
        out = fallback;
        return S_OK;
    }
    return ReadLong(v, out);
}

HRESULT ReadOptionalBool(const VARIANT& v, bool fallback, bool& out) {
    if (IsMissing(v)) {
        out = fallback;
        return S_OK;
    }
    return ReadBool(v, out);
}

HRESULT ReadOptionalText(const VARIANT& v, const std::wstring& fallback, std::wstring& out) {
    if (IsMissing(v)) {
        out = fallback;
        return S_OK;
    }
    return ReadText(v, out);
}

std::wstring FromBstr(BSTR text) {
    // A null BSTR is the empty string; the length comes from the BSTR prefix, so embedded nulls
    // survive.
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // On failure *out is null and E_OUTOFMEMORY is returned.
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetText(VARIANT* out, const std::wstring& text) {
    VariantInit(out);
    V_VT(out) = VT_BSTR;
    V_BSTR(out) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void SetDouble(VARIANT* out, double value) {
    VariantInit(out);
    V_VT(out) = VT_R8;
    V_R8(out) = value;
}

void SetLong(VARIANT* out, long value) {
    VariantInit(out);
    V_VT(out) = VT_I4;
    V_I4(out) = value;
}

void SetBool(VARIANT* out, bool value) {
    VariantInit(out);
    V_VT(out) = VT_BOOL;
    V_BOOL(out) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetNull(VARIANT* out) {
    VariantInit(out);
    V_VT(out) = VT_NULL;
}

// The error values cells hold, as VT_ERROR codes of the object model.
static SCODE ErrorCode(const std::wstring& text) {
    struct Entry {
        const wchar_t* text;
        SCODE code;
    };
    static const Entry table[] = {
        {L"#NULL!", static_cast<SCODE>(0x800A07D0)},  {L"#DIV/0!", static_cast<SCODE>(0x800A07D7)},
        {L"#VALUE!", static_cast<SCODE>(0x800A07DF)}, {L"#REF!", static_cast<SCODE>(0x800A07E7)},
        {L"#NAME?", static_cast<SCODE>(0x800A07ED)},  {L"#NUM!", static_cast<SCODE>(0x800A07F4)},
        {L"#N/A", static_cast<SCODE>(0x800A07FA)},
    };
    for (const Entry& entry : table)
        if (text == entry.text)
            return entry.code;
    // Any text not in the table gets the same code as "#VALUE!".
    return static_cast<SCODE>(0x800A07DF);
}

void SetCellValue(VARIANT* out, const CellValue& value) {
    // ValueKind::Empty leaves the VT_EMPTY set here.
    VariantInit(out);
    switch (value.kind) {
    case ValueKind::Empty:
        break;
    case ValueKind::Number:
        SetDouble(out, value.number);
        break;
    case ValueKind::Text:
        SetText(out, value.text);
        break;
    case ValueKind::Boolean:
        SetBool(out, value.boolean);
        break;
    case ValueKind::Error:
        V_VT(out) = VT_ERROR;
        V_ERROR(out) = ErrorCode(value.text);
        break;
    }
}

HRESULT CellValueFromVariant(const VARIANT& raw, CellValue& out, std::wstring& formula) {
    const VARIANT& v = Deref(raw);
    formula.clear();
    switch (V_VT(&v)) {
    case VT_EMPTY:
    case VT_NULL:
        out = CellValue{};
        return S_OK;
    case VT_BOOL:
        out = CellValue::Boolean(V_BOOL(&v) != VARIANT_FALSE);
        return S_OK;
    case VT_BSTR: {
        std::wstring text = FromBstr(V_BSTR(&v));
        // A lone "=" is not a formula: it goes through ValueFromTypedText. For a formula the value
        // is left empty and `formula` keeps the text with its "=".
        if (text.size() > 1 && text[0] == L'=') {
            formula = text;
            out = CellValue{};
            return S_OK;
        }
        // Checked only for plain text, after formulas have been taken out.
        if (text.size() > 32767)
            return E_INVALIDARG;
        out = ValueFromTypedText(text);
        return S_OK;
    }
    case VT_ERROR:
        // A left-out argument clears the cell like VT_EMPTY; any other error value is refused.
        if (V_ERROR(&v) == DISP_E_PARAMNOTFOUND) {
            out = CellValue{};
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return DISP_E_TYPEMISMATCH;
    // Numbers of any width, currency and dates all become doubles through VariantChangeType.
    default: {
        double number;
        HRESULT hr = ReadDouble(v, number);
        if (FAILED(hr))
            return hr;
        out = CellValue::Number(number);
        return S_OK;
    }
    }
}
