// Interior: the fill of a range's cells. No fill reads as 16777215 (white).
#include "automation/format_access.h"
#include "automation/objects.h"

namespace {

// Reads and writes a fill colour per cell through the shared CellFormatObject, so liveness,
// protection and the cell cap come from that base.
class InteriorObject final : public CellFormatObject<ISpreadInterior> {
  public:
    using CellFormatObject::CellFormatObject;

    HRESULT STDMETHODCALLTYPE get_Color(VARIANT* out) override {
        // An unfilled cell reads as kNoFill before cells are compared, so an unfilled cell and one
        // filled with that colour agree; the result is handed back as a double.
        return Read<std::uint32_t>(
            out, [](const CellFormat& f) { return f.fill.value_or(kNoFill); },
            [](VARIANT* v, const std::uint32_t& c) { SetDouble(v, c); });
    }

    HRESULT STDMETHODCALLTYPE put_Color(VARIANT value) override {
        return Guarded([&]() -> HRESULT {
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            double color;
            HRESULT hr = ReadNumberWithin(value, 0, 16777215, color);
            if (FAILED(hr))
                return hr;
            // The cast truncates, so 255.7 is stored as 255.
            auto fill = static_cast<std::uint32_t>(color);
            // Write checks liveness again and applies FormatCells' protection and size rules.
            return Write([&](CellFormat& f) { f.fill = fill; });
        });
    }
};

} // namespace

ComPtr<ISpreadInterior> NewInteriorObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
    return MakeObject<InteriorObject>(std::move(sheet), std::move(areas));
}
