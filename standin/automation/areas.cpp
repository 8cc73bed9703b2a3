// Areas: the rectangles of a range of several parts (SpecialCells, "A1:B2,D4").
#include "automation/objects.h"

namespace {

// Holds a list of areas from one sheet, fixed at creation; each item wraps one area as a range of
// its own.
class AreasObject final : public DispatchObject<ISpreadAreas> {
  public:
    AreasObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas)
        : sheet_(std::move(sheet)), areas_(std::move(areas)) {}

    HRESULT STDMETHODCALLTYPE get_Count(long* out) override {
        if (!out)
            return E_POINTER;
        *out = static_cast<long>(areas_.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Item(long index, ISpreadRange** out) override {
        return Guarded([&]() -> HRESULT {
            // Once the sheet is gone, items fail with kErrObjectGone, while Count still answers
            // from the stored list.
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            // Indexes start at 1: index 1 gives areas_[0], and 0 or anything past Count gives
            // DISP_E_BADINDEX.
            if (index < 1 || index > static_cast<long>(areas_.size()))
                return DISP_E_BADINDEX;
            return ReturnObject(NewRangeObject(sheet_, {areas_[index - 1]}), out);
        });
    }

  private:
    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
};

} // namespace

ComPtr<ISpreadAreas> NewAreasObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
    return MakeObject<AreasObject>(std::move(sheet), std::move(areas));
}
