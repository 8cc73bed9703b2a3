// Reading and writing one format attribute over all cells of a range: the common value,
// or none (Null to callers) when the cells disagree.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "automation/objects.h"
#include "model/common_value.h"
#include "model/sheet.h"

template <class T>
std::optional<T> CommonFormat(const Sheet& sheet, const std::vector<Area>& areas,
                              const std::function<T(const CellFormat&)>& get) {
    CommonValue<T> common;
    for (const Area& area : areas) {
        if (static_cast<long long>(sheet.StoredCount(area)) < area.CellCount())
            common.Take(get(CellFormat{}));
        sheet.ForEachStored(
            area, [&](const CellRef&, const Cell& cell) { common.Take(get(cell.format)); });
    }
    return common.value();
}

// Limit on cells a format write creates one by one.
constexpr long long kMaxCellsWritten = 2000000;

// Applies `set` to every cell of the areas. Areas too large to fill cell by cell (whole
// columns, the whole sheet) change the cells in use only.
bool ApplyFormat(Sheet& sheet, const std::vector<Area>& areas,
                 const std::function<void(CellFormat&)>& set);

// ApplyFormat as a member's write: refused on a sheet protected without formatting of
// cells allowed, kErrTooLarge past the limit; the window learns of the change.
HRESULT FormatCells(const std::shared_ptr<Sheet>& sheet, const std::vector<Area>& areas,
                    const std::function<void(CellFormat&)>& set);

// A number argument within [low, high]. E_INVALIDARG outside it, and for NaN and the
// infinities, which no range of a format holds and no file can keep.
HRESULT ReadNumberWithin(const VARIANT& value, double low, double high, double& out);

// The base of the objects that format a range's cells (Font, Interior).
template <class Interface> class CellFormatObject : public DispatchObject<Interface> {
  public:
    CellFormatObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas)
        : sheet_(std::move(sheet)), areas_(std::move(areas)) {}

  protected:
    // The cells' common value of one attribute through `set`, Null where they disagree.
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
        return FormatCells(sheet_, areas_, set);
    }

    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
};
