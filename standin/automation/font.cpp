// Font: the font attributes of a range's cells; Null where the cells disagree.
#include "automation/format_access.h"
#include "automation/objects.h"

namespace {

class FontObject final : public DispatchObject<ISpreadFont> {
  public:
    FontObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas)
        : sheet_(std::move(sheet)), areas_(std::move(areas)) {}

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
            HRESULT hr = ReadDouble(value, size);
            if (FAILED(hr))
                return hr;
            if (!(size >= 1 && size <= 409))
                return E_INVALIDARG;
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
            HRESULT hr = ReadDouble(value, color);
            if (FAILED(hr))
                return hr;
            if (color < 0 || color > 16777215)
                return E_INVALIDARG;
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
            HRESULT hr = ReadBool(value, bold);
            if (FAILED(hr))
                return hr;
            return Write([&](CellFormat& f) { f.bold = bold; });
        });
    }

  private:
    template <class T>
    HRESULT Read(VARIANT* out, std::function<T(const CellFormat&)> get,
                 void (*set)(VARIANT*, const T&)) {
        return Guarded([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            auto common = CommonFormat<T>(*sheet_, areas_, get);
            common ? set(out, *common) : SetNull(out);
            return S_OK;
        });
    }

    HRESULT Write(const std::function<void(CellFormat&)>& set) {
        if (!sheet_->IsAlive())
            return kErrObjectGone;
        if (sheet_->IsProtected() && !sheet_->protection.allowFormattingCells)
            return kErrProtected;
        if (!ApplyFormat(*sheet_, areas_, set))
            return kErrTooLarge;
        ModelChanged(sheet_);
        return S_OK;
    }

    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
};

} // namespace

ComPtr<ISpreadFont> NewFontObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
    return MakeObject<FontObject>(std::move(sheet), std::move(areas));
}
