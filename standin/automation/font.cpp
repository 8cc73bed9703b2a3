// Font: the font attributes of a range's cells; Null where the cells disagree.
#include "automation/format_access.h"
#include "automation/objects.h"

namespace {

// Every getter gives Read a field selector and a setter for the VARIANT. Every setter checks its
// value first and then goes through Write, so a rejected value changes no cell.
class FontObject final : public CellFormatObject<ISpreadFont> {
  public:
    using CellFormatObject::CellFormatObject;

    HRESULT STDMETHODCALLTYPE get_Name(VARIANT* out) override {
        return Read<std::wstring>(
            out, [](const CellFormat& f) { return f.fontName; },
            [](VARIANT* v, const std::wstring& name) { SetText(v, name); });
    }
    HRESULT STDMETHODCALLTYPE put_Name(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            std::wstring name;
            HRESULT hr = ReadText(value, name);
            if (FAILED(hr))
                return hr;
            // A name must have 1 to 31 characters; an empty or longer one gives E_INVALIDARG.
            if (name.empty() || name.size() > 31)
                return E_INVALIDARG;
            return Write([&](CellFormat& f) { f.fontName = name; });
        });
    }

    HRESULT STDMETHODCALLTYPE get_Size(VARIANT* out) override {
        return Read<double>(
            out, [](const CellFormat& f) { return f.fontSize; },
            [](VARIANT* v, const double& size) { SetDouble(v, size); });
    }
    HRESULT STDMETHODCALLTYPE put_Size(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            double size;
            // Sizes outside 1 to 409 are rejected by ReadNumberWithin before any rounding.
            HRESULT hr = ReadNumberWithin(value, 1, 409, size);
            if (FAILED(hr))
                return hr;
            // Sizes go in half points, as fonts are measured.
            size = static_cast<int>(size * 2 + 0.5) / 2.0;
            return Write([&](CellFormat& f) { f.fontSize = size; });
        });
    }

    HRESULT STDMETHODCALLTYPE get_Color(VARIANT* out) override {
        return Read<std::uint32_t>(
            out, [](const CellFormat& f) { return f.fontColor; },
            [](VARIANT* v, const std::uint32_t& c) { SetDouble(v, c); });
    }
    HRESULT STDMETHODCALLTYPE put_Color(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            double color;
            // Colours are limited to 0 to 16777215, the 24-bit range. A fractional value is cut
            // toward zero when stored, so 255.7 is stored as 255.
            HRESULT hr = ReadNumberWithin(value, 0, 16777215, color);
            if (FAILED(hr))
                return hr;
            return Write([&](CellFormat& f) { f.fontColor = static_cast<std::uint32_t>(color); });
        });
    }

    HRESULT STDMETHODCALLTYPE get_Bold(VARIANT* out) override {
        return Read<bool>(
            out, [](const CellFormat& f) { return f.bold; },
            [](VARIANT* v, const bool& bold) { SetBool(v, bold); });
    }
    HRESULT STDMETHODCALLTYPE put_Bold(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            bool bold;
            // ReadBool converts the VARIANT, and a value it cannot convert returns its failure
            // unchanged.
            HRESULT hr = ReadBool(value, bold);
            if (FAILED(hr))
                return hr;
            return Write([&](CellFormat& f) { f.bold = bold; });
        });
    }
};

} // namespace

ComPtr<ISpreadFont> NewFontObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
    return MakeObject<FontObject>(std::move(sheet), std::move(areas));
}
