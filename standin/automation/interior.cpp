// Interior: the fill of a range's cells. No fill reads as 16777215 (white).
#include "automation/format_access.h"
#include "automation/objects.h"

namespace {

class InteriorObject final : public DispatchObject<ISpreadInterior> {
  public:
    InteriorObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas)
        : sheet_(std::move(sheet)), areas_(std::move(areas)) {}

    HRESULT STDMETHODCALLTYPE get_Color(VARIANT* out) override {
        return Guarded([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            auto common = CommonFormat<std::uint32_t>(
                *sheet_, areas_, [](const CellFormat& f) { return f.fill.value_or(kNoFill); });
            common ? SetDouble(out, *common) : SetNull(out);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE put_Color(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            double color;
            HRESULT hr = ReadDouble(value, color);
            if (FAILED(hr))
                return hr;
            if (color < 0 || color > 16777215)
                return E_INVALIDARG;
            if (sheet_->IsProtected() && !sheet_->protection.allowFormattingCells)
                return kErrProtected;
            auto fill = static_cast<std::uint32_t>(color);
            if (!ApplyFormat(*sheet_, areas_, [&](CellFormat& f) { f.fill = fill; }))
                return kErrTooLarge;
            ModelChanged(sheet_);
            return S_OK;
        });
    }

  private:
    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
};

} // namespace

ComPtr<ISpreadInterior> NewInteriorObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
    return MakeObject<InteriorObject>(std::move(sheet), std::move(areas));
}
