// Range: one or more rectangles of cells on a sheet, seen as cells, rows or columns.
#include <cmath>

#include "automation/format_access.h"
#include "automation/objects.h"
#include "automation/range_args.h"
#include "model/address.h"
#include "model/cell_text.h"
#include "model/filter.h"
#include "model/formula.h"
#include "model/search.h"
#include "model/sheet_editing.h"
#include "render_hooks.h"
#include "system_clipboard.h"

namespace {

// Numeric codes of the automation enumerations the methods accept. Some share a value, such as
// -4123 for look-in formulas, the formulas cell type and formula pastes, but each is read from a
// different argument.
constexpr long kShiftUp = -4162;
constexpr long kShiftToLeft = -4159;
constexpr long kLookInValues = -4163;
constexpr long kLookInFormulas = -4123;
constexpr long kWhole = 1;
constexpr long kPart = 2;
constexpr long kByRows = 1;
constexpr long kByColumns = 2;
constexpr long kNext = 1;
constexpr long kPrevious = 2;
constexpr long kAnd = 1;
constexpr long kOr = 2;
constexpr long kFilterValues = 7;
constexpr long kCellTypeVisible = 12;
constexpr long kCellTypeLastCell = 11;
constexpr long kCellTypeConstants = 2;
constexpr long kCellTypeFormulas = -4123;
constexpr long kCellTypeBlanks = 4;
constexpr long kPasteAll = -4104;
constexpr long kPasteValues = -4163;
constexpr long kPasteFormulas = -4123;
constexpr long kPasteFormats = -4122;
constexpr long kOperationNone = -4142;
// Cap on cells that Value, Formula, Merge, Copy, Cut and the cell-type searches handle one by one;
// beyond it they return kErrTooLarge or skip that part.
constexpr long long kMaxValueCells = 2000000;

// The sheet, its areas and the mode that shapes Count and Item. NewRangeObject puts A1 into an
// empty area list, so First() always has an area to return.
class RangeObject final : public LiveTargetObject<ISpreadRange> {
  public:
    RangeObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas, RangeMode mode)
        : sheet_(std::move(sheet)), areas_(std::move(areas)), mode_(mode) {}

    // These two answers let a range passed back in, for example as a Copy destination, resolve to
    // this sheet and these areas.
    std::shared_ptr<Sheet> TargetSheet() override { return sheet_; }
    std::vector<Area> TargetAreas() override { return areas_; }

    // ---- Navigation -------------------------------------------------------------------

    HRESULT STDMETHODCALLTYPE get__Default(VARIANT rowIndex, VARIANT columnIndex,
                                           VARIANT* out) override {
        // With neither index the default member reads Value; with either index it acts as Item.
        if (IsMissing(rowIndex) && IsMissing(columnIndex))
            return get_Value(rowIndex, out);
        return get_Item(rowIndex, columnIndex, out);
    }

    HRESULT STDMETHODCALLTYPE get_Item(VARIANT rowIndex, VARIANT columnIndex,
                                       VARIANT* out) override {
        return Body([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            Area area;
            HRESULT hr = ItemArea(rowIndex, columnIndex, area);
            if (FAILED(hr))
                return hr;
            // An explicit column index always yields a single cell in Cells mode. A lone index
            // keeps this range's mode, so Rows.Item(2) is itself a rows range.
            RangeMode mode = IsMissing(columnIndex) ? mode_ : RangeMode::Cells;
            VariantInit(out);
            V_VT(out) = VT_DISPATCH;
            // Detach hands the new object's reference to the caller's VARIANT.
            V_DISPATCH(out) = NewRangeObject(sheet_, {area}, mode).Detach();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Range(VARIANT cell1, VARIANT cell2, ISpreadRange** out) override {
        return Body([&]() -> HRESULT {
            std::vector<Area> areas;
            HRESULT hr = ReadRangeArguments(sheet_, First().TopLeft(), cell1, cell2, areas);
            if (FAILED(hr))
                return hr;
            return ReturnObject(NewRangeObject(sheet_, areas), out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Rows(ISpreadRange** out) override {
        return Body(
            [&] { return ReturnObject(NewRangeObject(sheet_, areas_, RangeMode::Rows), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Columns(ISpreadRange** out) override {
        return Body(
            [&] { return ReturnObject(NewRangeObject(sheet_, areas_, RangeMode::Columns), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Cells(ISpreadRange** out) override {
        return Body(
            [&] { return ReturnObject(NewRangeObject(sheet_, areas_, RangeMode::Cells), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Count(long* out) override {
        return Body([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            long long count = 0;
            for (const Area& area : areas_)
                count += mode_ == RangeMode::Rows      ? area.Rows()
                         : mode_ == RangeMode::Columns ? area.Columns()
                                                       : area.CellCount();
            // A sheet-wide range in Cells mode can exceed 32 bits; that is reported as
            // DISP_E_OVERFLOW rather than as a truncated count.
            if (count > 0x7fffffffLL)
                return DISP_E_OVERFLOW;
            *out = static_cast<long>(count);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Row(long* out) override {
        return Body([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            *out = First().top;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Column(long* out) override {
        return Body([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            *out = First().left;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Areas(ISpreadAreas** out) override {
        return Body([&] { return ReturnObject(NewAreasObject(sheet_, areas_), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Worksheet(ISpreadWorksheet** out) override {
        return Body([&] { return ReturnObject(NewWorksheetObject(sheet_), out); });
    }

    // ---- Values -----------------------------------------------------------------------

    HRESULT STDMETHODCALLTYPE get_Value(VARIANT, VARIANT* out) override {
        return Body([&]() -> HRESULT {
            return ReadCells(out, [](const Cell* cell, VARIANT* v) {
                // A position with no stored cell reads as an empty CellValue.
                SetCellValue(v, cell ? cell->value : CellValue{});
            });
        });
    }

    HRESULT STDMETHODCALLTYPE put_Value(VARIANT, VARIANT value) override {
        return Body([&] { return WriteCells(value); });
    }

    HRESULT STDMETHODCALLTYPE get_Formula(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            return ReadCells(out, [](const Cell* cell, VARIANT* v) {
                // A formula is returned where the cell has one. Otherwise the value is given as
                // general text, and a missing cell gives empty text.
                if (cell && !cell->formula.empty())
                    SetText(v, cell->formula);
                else
                    SetText(v, cell ? GeneralText(cell->value) : L"");
            });
        });
    }

    HRESULT STDMETHODCALLTYPE put_Formula(VARIANT value) override {
        return Body([&] { return WriteCells(value); });
    }

    HRESULT STDMETHODCALLTYPE get_Text(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            // Only the first area's top-left cell is shown, as general text; the cell's number
            // format is not consulted here.
            const Cell* cell = sheet_->Find(First().TopLeft());
            SetText(out, cell ? GeneralText(cell->value) : L"");
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Address(VARIANT rowAbsolute, VARIANT columnAbsolute,
                                          VARIANT referenceStyle, VARIANT external,
                                          VARIANT relativeTo, BSTR* out) override {
        return Body([&]() -> HRESULT {
            bool rows, columns, withBook;
            long style;
            // Both absolute flags default to true and external to false. Every argument is read
            // before style is checked, so a badly typed argument fails ahead of a wrong style.
            HRESULT hr = ReadOptionalBool(rowAbsolute, true, rows);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(columnAbsolute, true, columns);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(referenceStyle, 1, style);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(external, false, withBook);
            if (FAILED(hr))
                return hr;
            if (style != 1) // only A1 notation is offered
                return E_INVALIDARG;
            (void)relativeTo;
            std::wstring text;
            for (const Area& area : areas_) {
                if (!text.empty())
                    text += L",";
                // Areas are joined by commas in the order they are held.
                text += FormatArea(area, rows, columns);
            }
            if (withBook) {
                auto book = sheet_->owner.lock();
                // External puts the workbook and sheet in front; if the workbook has gone, its
                // name is empty between the brackets.
                text = L"[" + (book ? book->name : L"") + L"]" + sheet_->name + L"!" + text;
            }
            return ReturnText(text, out);
        });
    }

    // ---- Moving cells -----------------------------------------------------------------

    HRESULT STDMETHODCALLTYPE Cut(VARIANT destination, VARIANT* out) override {
        return Body([&] { return Transfer(destination, true, out); });
    }

    HRESULT STDMETHODCALLTYPE Copy(VARIANT destination, VARIANT* out) override {
        return Body([&] { return Transfer(destination, false, out); });
    }

    HRESULT STDMETHODCALLTYPE PasteSpecial(VARIANT paste, VARIANT operation, VARIANT skipBlanks,
                                           VARIANT transpose, VARIANT* out) override {
        return Body([&]() -> HRESULT {
            long kindCode, operationCode;
            bool skip, turn;
            HRESULT hr = ReadOptionalLong(paste, kPasteAll, kindCode);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(operation, kOperationNone, operationCode);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(skipBlanks, false, skip);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(transpose, false, turn);
            if (FAILED(hr))
                return hr;
            PasteKind kind;
            // Only the four paste kinds map; any other code is refused before the clipboard is
            // looked at.
            switch (kindCode) {
            case kPasteAll:
                kind = PasteKind::All;
                break;
            case kPasteValues:
                kind = PasteKind::Values;
                break;
            case kPasteFormulas:
                kind = PasteKind::Formulas;
                break;
            case kPasteFormats:
                kind = PasteKind::Formats;
                break;
            default:
                return E_INVALIDARG;
            }
            if (operationCode != kOperationNone)
                return E_INVALIDARG; // arithmetic pastes are not offered
            auto& clipboard = TheApplication().clipboard;
            if (!clipboard.holdsCells)
                return kErrNoCells;
            // Transpose swaps the block before its size sets the landing area; a 2-row, 3-column
            // block lands as 3 rows by 2 columns from the first area's top-left.
            ClipboardBlock block = turn ? Transposed(clipboard.block) : clipboard.block;
            CellRef at = First().TopLeft();
            Area target{at.row, at.column, at.row + block.rows - 1, at.column + block.columns - 1};
            // A block that would run past the sheet's edge is refused before anything changes.
            if (!target.IsValid())
                return E_INVALIDARG;
            if (sheet_->RefusesWrite(target))
                return RefuseProtectedSheet();
            if (clipboard.cut) {
                // A cut moves: its source empties as the cells arrive, once.
                auto source = clipboard.cutSheet.lock();
                if (source && source->IsAlive()) {
                    // The source is emptied before PutBlock, so where source and target overlap
                    // the pasted cells survive.
                    for (const Area& area : clipboard.cutAreas)
                        ClearAll(*source, area);
                    ModelChanged(source);
                }
                // The clipboard is reset even when the source sheet has gone, so a second paste
                // after a cut fails with kErrNoCells.
                clipboard = ApplicationClipboard{};
            }
            PutBlock(*sheet_, at, block, kind, skip);
            ModelChanged(sheet_);
            SetBool(out, true);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Merge(VARIANT across) override {
        return Body([&]() -> HRESULT {
            bool eachRow;
            HRESULT hr = ReadOptionalBool(across, false, eachRow);
            if (FAILED(hr))
                return hr;
            if (RefusedByProtection())
                return RefuseProtectedSheet();
            // Every area is checked against the cap before any is merged, so one oversized area
            // leaves all of them unmerged.
            for (const Area& area : areas_)
                if (area.CellCount() > kMaxValueCells)
                    return kErrTooLarge;
            for (const Area& area : areas_)
                MergeCells(*sheet_, area, eachRow);
            ModelChanged(sheet_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE UnMerge() override {
        return Body([&]() -> HRESULT {
            if (RefusedByProtection())
                return RefuseProtectedSheet();
            // UnMerge has no size cap and changes each area in turn.
            for (const Area& area : areas_)
                UnmergeCells(*sheet_, area);
            ModelChanged(sheet_);
            return S_OK;
        });
    }

    // xlShiftUp, xlShiftToLeft; whole rows and columns always close up; left out, the
    // shape decides: a wide block moves the cells below up, a tall one those at the right.
    HRESULT STDMETHODCALLTYPE Delete(VARIANT shift, VARIANT* out) override {
        return Body([&]() -> HRESULT {
            const Area& area = First();
            // With the shift argument left out, A1:C1 (3 columns, 1 row) shifts up and A1:A3
            // shifts left; a square block counts as wide.
            bool wide = area.Columns() >= area.Rows();
            long direction;
            HRESULT hr = ReadOptionalLong(shift, wide ? kShiftUp : kShiftToLeft, direction);
            if (FAILED(hr))
                return hr;
            if (direction != kShiftUp && direction != kShiftToLeft)
                return E_INVALIDARG;
            if (RefusedByProtection())
                return RefuseProtectedSheet();
            bool up = direction == kShiftUp;
            // Rows mode on a block that is not whole rows always shifts up, and Columns mode on a
            // block that is not whole columns always shifts left, whatever shift asked for.
            if (mode_ == RangeMode::Rows && !area.IsWholeRows())
                up = true;
            if (mode_ == RangeMode::Columns && !area.IsWholeColumns())
                up = false;
            // Later areas first, so the earlier ones keep their places.
            std::vector<Area> areas = areas_;
            // The order is descending by CellRef's ordering of each area's top-left.
            std::sort(areas.begin(), areas.end(),
                      [](const Area& a, const Area& b) { return b.TopLeft() < a.TopLeft(); });
            for (const Area& each : areas)
                DeleteCells(*sheet_, each, up);
            ModelChanged(sheet_);
            SetBool(out, true);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Clear(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            if (RefusedByProtection())
                return RefuseProtectedSheet();
            for (const Area& area : areas_)
                ClearAll(*sheet_, area);
            ModelChanged(sheet_);
            SetBool(out, true);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE ClearContents(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            if (RefusedByProtection())
                return RefuseProtectedSheet();
            for (const Area& area : areas_)
                ::ClearContents(*sheet_, area);
            ModelChanged(sheet_);
            SetBool(out, true);
            return S_OK;
        });
    }

    // ---- Formats ----------------------------------------------------------------------

    HRESULT STDMETHODCALLTYPE get_Font(ISpreadFont** out) override {
        return Body([&] { return ReturnObject(NewFontObject(sheet_, areas_), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Interior(ISpreadInterior** out) override {
        return Body([&] { return ReturnObject(NewInteriorObject(sheet_, areas_), out); });
    }

    HRESULT STDMETHODCALLTYPE get_HorizontalAlignment(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            // Positions with no stored cell count as a default CellFormat, so a range where only
            // some cells are set reads as Null.
            auto common = CommonFormat<int>(
                *sheet_, areas_, [](const CellFormat& f) { return f.horizontalAlignment; });
            common ? SetLong(out, *common) : SetNull(out);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE put_HorizontalAlignment(VARIANT value) override {
        return Body([&]() -> HRESULT {
            long alignment;
            HRESULT hr = ReadLong(value, alignment);
            if (FAILED(hr))
                return hr;
            // Codes outside IsHorizontalAlignment's set are refused before any cell changes.
            if (!IsHorizontalAlignment(static_cast<int>(alignment)))
                return E_INVALIDARG;
            return Format(
                [&](CellFormat& f) { f.horizontalAlignment = static_cast<int>(alignment); });
        });
    }

    HRESULT STDMETHODCALLTYPE get_NumberFormat(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            auto common = CommonFormat<std::wstring>(
                *sheet_, areas_, [](const CellFormat& f) { return f.numberFormat; });
            common ? SetText(out, *common) : SetNull(out);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE put_NumberFormat(VARIANT value) override {
        return Body([&]() -> HRESULT {
            std::wstring format;
            HRESULT hr = ReadText(value, format);
            if (FAILED(hr))
                return hr;
            // The check runs on the text as given, so an empty format passes and is then stored as
            // General.
            if (!IsAcceptableNumberFormat(format))
                return E_INVALIDARG;
            // The empty format is the general one.
            if (format.empty())
                format = L"General";
            return Format([&](CellFormat& f) { f.numberFormat = format; });
        });
    }

    HRESULT STDMETHODCALLTYPE get_Locked(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            auto common =
                CommonFormat<bool>(*sheet_, areas_, [](const CellFormat& f) { return f.locked; });
            common ? SetBool(out, *common) : SetNull(out);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE put_Locked(VARIANT value) override {
        return Body([&]() -> HRESULT {
            bool locked;
            HRESULT hr = ReadBool(value, locked);
            if (FAILED(hr))
                return hr;
            // Unlike the other format writes, Locked is refused on any protected sheet with no
            // allowance. That is why it calls ApplyFormat directly rather than FormatCells.
            if (sheet_->IsProtected())
                return RefuseProtectedSheet();
            if (!ApplyFormat(*sheet_, areas_, [&](CellFormat& f) { f.locked = locked; }))
                return kErrTooLarge;
            ModelChanged(sheet_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_MergeCells(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            bool inside = false, touches = false;
            // Each merge is tested against each area: a merge that fully contains an area sets
            // inside, and any other overlap sets touches. Any partial overlap gives Null;
            // contained areas with no partial overlap give True.
            for (const Area& merge : sheet_->merges) {
                for (const Area& area : areas_) {
                    if (merge.Contains(area))
                        inside = true;
                    else if (merge.Intersects(area))
                        touches = true;
                }
            }
            if (inside && !touches)
                SetBool(out, true);
            else if (touches)
                SetNull(out);
            else
                SetBool(out, false);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Hidden(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            long long hidden = 0, rows = 0;
            for (const Area& area : areas_) {
                // Rows and hidden rows are both counted per area, so overlapping areas count their
                // shared rows on both sides. For rows 1 to 4 with row 2 hidden, the result is 1 of
                // 4, which gives Null.
                rows += area.Rows();
                for (int row : sheet_->hiddenRows)
                    if (row >= area.top && row <= area.bottom)
                        ++hidden;
            }
            if (hidden == 0)
                SetBool(out, false);
            else if (hidden == rows)
                SetBool(out, true);
            else
                SetNull(out);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_ColumnWidth(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            CommonValue<double> width;
            for (const Area& area : areas_)
                for (int c = area.left; c <= area.right && !width.mixed(); ++c)
                    width.Take(sheet_->ColumnWidthChars(c));
            return ReturnSize(width, kDefaultColumnWidth, out);
        });
    }

    HRESULT STDMETHODCALLTYPE put_ColumnWidth(VARIANT value) override {
        // Widths run from 0 to 255; allowFormattingColumns lets a protected sheet still be
        // resized.
        return Resize(value, 255, sheet_->protection.allowFormattingColumns, [&](double width) {
            for (const Area& area : areas_)
                for (int c = area.left; c <= area.right; ++c)
                    sheet_->columnWidths[c] = width;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_RowHeight(VARIANT* out) override {
        return Body([&]() -> HRESULT {
            CommonValue<double> height;
            for (const Area& area : areas_) {
                // A whole-column area on a sheet with any stored row height and no hidden rows
                // counts as mixed at once. Otherwise at most 100,001 rows of each area are read,
                // stopping at the first difference.
                if (area.IsWholeColumns() && !sheet_->rowHeights.empty() &&
                    sheet_->hiddenRows.empty())
                    height.Mix();
                for (int r = area.top;
                     r <= std::min(area.bottom, area.top + 100000) && !height.mixed(); ++r)
                    height.Take(sheet_->RowHeightPoints(r));
            }
            return ReturnSize(height, kDefaultRowHeight, out);
        });
    }

    HRESULT STDMETHODCALLTYPE put_RowHeight(VARIANT value) override {
        // Heights run from 0 to 409, and allowFormattingRows lets a protected sheet still be
        // resized.
        return Resize(value, 409, sheet_->protection.allowFormattingRows, [&](double height) {
            for (const Area& area : areas_) {
                // An area over 100,000 rows returns kErrTooLarge, and Resize then skips
                // ModelChanged because it notifies only on success.
                if (area.Rows() > 100000)
                    return kErrTooLarge;
                for (int r = area.top; r <= area.bottom; ++r)
                    sheet_->rowHeights[r] = height;
            }
            return S_OK;
        });
    }

    // ---- Search and filter ------------------------------------------------------------

    HRESULT STDMETHODCALLTYPE Find(VARIANT what, VARIANT after, VARIANT lookIn, VARIANT lookAt,
                                   VARIANT searchOrder, VARIANT searchDirection, VARIANT matchCase,
                                   VARIANT, VARIANT, ISpreadRange** out) override {
        return Body([&]() -> HRESULT {
            FindSettings& last = TheApplication().lastFind;
            std::wstring text;
            long lookInCode, lookAtCode, orderCode, directionCode;
            bool caseMatters;
            HRESULT hr = ReadText(what, text);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(lookIn, last.lookIn, lookInCode);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(lookAt, last.wholeCell ? kWhole : kPart, lookAtCode);
            if (SUCCEEDED(hr))
                hr =
                    ReadOptionalLong(searchOrder, last.byColumns ? kByColumns : kByRows, orderCode);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(searchDirection, kNext, directionCode);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(matchCase, last.matchCase, caseMatters);
            if (FAILED(hr))
                return hr;
            // Codes are checked before the settings are saved, so an invalid call leaves the
            // previous search for FindNext untouched.
            if ((lookInCode != kLookInValues && lookInCode != kLookInFormulas) ||
                (lookAtCode != kWhole && lookAtCode != kPart) ||
                (orderCode != kByRows && orderCode != kByColumns) ||
                (directionCode != kNext && directionCode != kPrevious))
                return E_INVALIDARG;
            CellRef start;
            // After is read before the settings are saved, for the same reason.
            hr = ReadAfter(after, start);
            if (FAILED(hr))
                return hr;
            // What this Find left out, the next one takes from here.
            last.what = text;
            last.lookIn = lookInCode;
            last.wholeCell = lookAtCode == kWhole;
            last.byColumns = orderCode == kByColumns;
            last.matchCase = caseMatters;
            last.hasSearched = true;
            return Search(start, directionCode == kNext, out);
        });
    }

    HRESULT STDMETHODCALLTYPE FindNext(VARIANT after, ISpreadRange** out) override {
        return Continue(after, true, out);
    }

    HRESULT STDMETHODCALLTYPE FindPrevious(VARIANT after, ISpreadRange** out) override {
        return Continue(after, false, out);
    }

    HRESULT STDMETHODCALLTYPE AutoFilter(VARIANT field, VARIANT criteria1, VARIANT op,
                                         VARIANT criteria2, VARIANT, VARIANT* out) override {
        return Body([&]() -> HRESULT {
            // Filtering on a protected sheet needs its allowFiltering permission, both to toggle
            // the filter and to set conditions.
            if (sheet_->IsProtected() && !sheet_->protection.allowFiltering)
                return RefuseProtectedSheet();
            if (IsMissing(field)) {
                // Called bare: the filter goes, or a filter without conditions comes.
                if (sheet_->autoFilter)
                    RemoveAutoFilter(*sheet_);
                else
                    sheet_->autoFilter = AutoFilterState{FilterArea(), {}};
                ModelChanged(sheet_);
                SetBool(out, true);
                return S_OK;
            }
            long column, operatorCode;
            HRESULT hr = ReadLong(field, column);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(op, kAnd, operatorCode);
            if (FAILED(hr))
                return hr;
            // The field number counts within the existing filter when that filter covers this
            // range's first area, and otherwise within the area FilterArea picks. Field 2 on a
            // filter over C1:F20 means column D.
            Area area = sheet_->autoFilter && sheet_->autoFilter->area.Contains(First())
                            ? sheet_->autoFilter->area
                            : FilterArea();
            if (column < 1 || column > area.Columns())
                return E_INVALIDARG;
            FilterCondition condition;
            bool clearField = IsMissing(criteria1);
            if (!clearField) {
                hr = ReadCondition(criteria1, criteria2, operatorCode, condition);
                if (FAILED(hr))
                    return hr;
            }
            // A filter on a different area replaces the old one, and all of the old one's
            // conditions go with it.
            if (!sheet_->autoFilter || sheet_->autoFilter->area != area) {
                RemoveAutoFilter(*sheet_);
                sheet_->autoFilter = AutoFilterState{area, {}};
            }
            // A missing criteria1 removes that field's condition only; the filter itself stays.
            if (clearField)
                sheet_->autoFilter->fields.erase(static_cast<int>(column));
            else
                sheet_->autoFilter->fields[static_cast<int>(column)] = condition;
            // The filter is reapplied after each change of condition, so hidden rows follow the
            // new set.
            ApplyAutoFilter(*sheet_);
            ModelChanged(sheet_);
            SetBool(out, true);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE SpecialCells(long type, VARIANT, ISpreadRange** out) override {
        return Body([&]() -> HRESULT {
            std::vector<Area> found;
            switch (type) {
            case kCellTypeVisible:
                found = VisibleAreas();
                break;
            case kCellTypeLastCell: {
                // A sheet with nothing used gives A1; otherwise the bottom-right corner of the
                // used area.
                Area used = sheet_->UsedArea().value_or(Area::Cell(1, 1));
                found = {Area::Cell(used.bottom, used.right)};
                break;
            }
            case kCellTypeConstants:
            case kCellTypeFormulas:
            case kCellTypeBlanks:
                found = MatchingCells(type);
                break;
            default:
                return E_INVALIDARG;
            }
            // A search that finds nothing fails with kErrNoCells rather than returning Nothing.
            if (found.empty())
                return kErrNoCells;
            return ReturnObject(NewRangeObject(sheet_, found), out);
        });
    }

    // ---- Geometry and pictures --------------------------------------------------------

    HRESULT STDMETHODCALLTYPE get_Left(VARIANT* out) override {
        // Left and Top are the sheet coordinates of the first area's top-left.
        return Body([&] { return Number(out, sheet_->ColumnLeft(First().left)); });
    }

    HRESULT STDMETHODCALLTYPE get_Top(VARIANT* out) override {
        return Body([&] { return Number(out, sheet_->RowTop(First().top)); });
    }

    HRESULT STDMETHODCALLTYPE get_Width(VARIANT* out) override {
        return Body([&] {
            const Area& area = First();
            // Width is the left edge of the column after the area minus the area's own left edge,
            // so it spans every column of the first area; Height works the same way with rows.
            return Number(out, sheet_->ColumnLeft(area.right + 1) - sheet_->ColumnLeft(area.left));
        });
    }

    HRESULT STDMETHODCALLTYPE get_Height(VARIANT* out) override {
        return Body([&] {
            const Area& area = First();
            return Number(out, sheet_->RowTop(area.bottom + 1) - sheet_->RowTop(area.top));
        });
    }

    HRESULT STDMETHODCALLTYPE CopyPicture(VARIANT appearance, VARIANT format,
                                          VARIANT* out) override {
        return Body([&]() -> HRESULT {
            long look, kind;
            HRESULT hr = ReadOptionalLong(appearance, 1, look);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(format, -4147, kind);
            if (FAILED(hr))
                return hr;
            // Only appearance 1 or 2 and format -4147 or 2 are accepted, and the picture covers
            // only the first area.
            if ((look != 1 && look != 2) || (kind != -4147 && kind != 2))
                return E_INVALIDARG;
            hr = CopyRangePicture(sheet_, First(), look, kind);
            if (SUCCEEDED(hr))
                SetBool(out, true);
            return hr;
        });
    }

  private:
    // Public members reach their work through here, directly or through Resize and Continue. The
    // sheet's liveness is checked first, so no body runs on a removed sheet, and the whole body
    // runs inside Guarded.
    template <class F> HRESULT Body(F&& body) {
        return Guarded([&]() -> HRESULT {
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            return body();
        });
    }

    // Always has an area to return, since NewRangeObject never leaves the list empty.
    const Area& First() const { return areas_.front(); }

    static HRESULT Number(VARIANT* out, double value) {
        SetDouble(out, value);
        return S_OK;
    }

    // One area that meets a cell the protected sheet refuses to write blocks the whole operation.
    bool RefusedByProtection() const {
        for (const Area& area : areas_)
            if (sheet_->RefusesWrite(area))
                return true;
        return false;
    }

    // Item(RowIndex[, ColumnIndex]) against the first area, by the range's mode.
    HRESULT ItemArea(const VARIANT& rowIndex, const VARIANT& columnIndex, Area& out) {
        const Area& area = First();
        if (!IsMissing(columnIndex)) {
            long row, column;
            HRESULT hr = ReadLong(rowIndex, row);
            if (FAILED(hr))
                return hr;
            hr = ReadColumnIndex(columnIndex, column);
            if (FAILED(hr))
                return hr;
            // Both indices are 1-based offsets from the first area's top-left and may reach
            // outside it; (2, "B") on C3:E5 gives D4. A result off the sheet gives
            // DISP_E_BADINDEX.
            out = Area::Cell(area.top + row - 1, area.left + column - 1);
            return out.IsValid() ? S_OK : DISP_E_BADINDEX;
        }
        const VARIANT& v = Deref(rowIndex);
        long index = 0;
        if (V_VT(&v) == VT_BSTR) {
            std::wstring text = FromBstr(V_BSTR(&v));
            double number;
            // A numeric string counts as an index. In Columns mode, letters name a column counted
            // from the area's left: "D" on C:E is index 2. Any other text is an address placed
            // relative to the first area.
            if (ReadNumber(text, number)) {
                index = static_cast<long>(number);
            } else if (mode_ == RangeMode::Columns && ColumnFromLetters(text)) {
                index = ColumnFromLetters(text) - area.left + 1;
            } else {
                std::vector<Area> areas;
                if (!ParseAddress(text, areas) || areas.size() != 1 ||
                    !OffsetArea(areas.front(), area.TopLeft(), out))
                    return DISP_E_BADINDEX;
                return S_OK;
            }
        } else {
            HRESULT hr = ReadLong(v, index);
            if (FAILED(hr))
                return hr;
        }
        switch (mode_) {
        case RangeMode::Rows:
            // Rows and Columns modes may step outside the area, and only the sheet's bounds are
            // checked. Index 0 on rows 2 to 4 gives row 1.
            out = Area{area.top + index - 1, area.left, area.top + index - 1, area.right};
            break;
        case RangeMode::Columns:
            out = Area{area.top, area.left + index - 1, area.bottom, area.left + index - 1};
            break;
        case RangeMode::Cells: {
            if (index < 1)
                return DISP_E_BADINDEX;
            long columns = area.Columns();
            // Cells mode walks row by row across the first area's width and can run past its
            // bottom. On B2:D4, index 5 gives row 2+4/3 = 3 and column 2+4%3 = 3, which is C3;
            // index 10 gives B5. The row is computed in 64 bits so it is checked against kMaxRows
            // before narrowing.
            long long row = area.top + (static_cast<long long>(index) - 1) / columns;
            long column = area.left + (index - 1) % columns;
            if (row > kMaxRows)
                return DISP_E_BADINDEX;
            out = Area::Cell(static_cast<int>(row), column);
            break;
        }
        }
        return out.IsValid() ? S_OK : DISP_E_BADINDEX;
    }

    static HRESULT ReadColumnIndex(const VARIANT& raw, long& out) {
        const VARIANT& v = Deref(raw);
        if (V_VT(&v) == VT_BSTR) {
            std::wstring text = FromBstr(V_BSTR(&v));
            // Column letters give the column number; anything else, including text that is not
            // letters, goes to ReadLong.
            int column = ColumnFromLetters(text);
            if (column) {
                out = column;
                return S_OK;
            }
        }
        return ReadLong(v, out);
    }

    // Value or Formula read: one cell as itself, several as a 2-D array (1-based) of the
    // first area.
    HRESULT ReadCells(VARIANT* out, void (*put)(const Cell*, VARIANT*)) {
        if (!out)
            return E_POINTER;
        const Area& area = First();
        // A single cell returns the bare value, not a 1-by-1 array.
        if (area.IsSingleCell()) {
            put(sheet_->Find(area.TopLeft()), out);
            return S_OK;
        }
        if (area.CellCount() > kMaxValueCells)
            return kErrTooLarge;
        // Bounds are 1-based, with rows as the first dimension and columns as the second.
        SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(area.Rows()), 1},
                                    {static_cast<ULONG>(area.Columns()), 1}};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
        if (!array)
            return E_OUTOFMEMORY;
        VARIANT* data = nullptr;
        // In a 2-row area, the cell at r = 1, c = 2 lands at 2*2+1 = 5.
        SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
        // Column-major storage: the first dimension varies fastest.
        for (int r = 0; r < area.Rows(); ++r)
            for (int c = 0; c < area.Columns(); ++c)
                put(sheet_->Find(CellRef{area.top + r, area.left + c}),
                    &data[static_cast<std::size_t>(c) * area.Rows() + r]);
        // The data is released before the array is handed out in the VARIANT.
        SafeArrayUnaccessData(array);
        VariantInit(out);
        V_VT(out) = VT_ARRAY | VT_VARIANT;
        V_ARRAY(out) = array;
        return S_OK;
    }

    static void WriteOne(Sheet& sheet, const CellRef& ref, const CellValue& value,
                         const std::wstring& formula) {
        Cell& cell = sheet.At(ref);
        cell.value = value;
        // The value and the formula are both replaced, so writing a plain value leaves no earlier
        // formula behind.
        cell.formula = formula;
        sheet.Tidy(ref);
    }

    // Value or Formula write: one value to every cell, or an array laid over the range.
    HRESULT WriteCells(const VARIANT& raw) {
        const VARIANT& value = Deref(raw);
        // Size and protection are checked over every area before any cell changes.
        for (const Area& area : areas_)
            if (area.CellCount() > kMaxValueCells)
                return kErrTooLarge;
        if (RefusedByProtection())
            return RefuseProtectedSheet();
        // An array is laid over the first area only; a single value goes to every cell of every
        // area.
        if (V_VT(&value) & VT_ARRAY) {
            HRESULT hr = WriteArray(value);
            if (FAILED(hr))
                return hr;
        } else {
            CellValue cellValue;
            std::wstring formula;
            HRESULT hr = CellValueFromVariant(value, cellValue, formula);
            if (FAILED(hr))
                return hr;
            for (const Area& area : areas_)
                for (int r = area.top; r <= area.bottom; ++r)
                    for (int c = area.left; c <= area.right; ++c)
                        WriteOne(*sheet_, CellRef{r, c}, cellValue, formula);
        }
        // Recalculation runs once, after all the writes.
        RecalculateSheet(*sheet_);
        ModelChanged(sheet_);
        return S_OK;
    }

    HRESULT WriteArray(const VARIANT& value) {
        // By-reference arrays are followed to the array itself.
        SAFEARRAY* array = (V_VT(&value) & VT_BYREF) ? *V_ARRAYREF(&value) : V_ARRAY(&value);
        if (!array)
            return E_INVALIDARG;
        UINT dims = SafeArrayGetDim(array);
        if (dims < 1 || dims > 2)
            return E_INVALIDARG;
        LONG rowLow = 0, rowHigh = 0, columnLow = 0, columnHigh = 0;
        // A 1-D array counts as one row, and every row of the range reads the same elements; {1,
        // 2, 3} over A1:C2 fills both rows with 1, 2, 3.
        if (dims == 1) {
            SafeArrayGetLBound(array, 1, &columnLow);
            SafeArrayGetUBound(array, 1, &columnHigh);
        } else {
            SafeArrayGetLBound(array, 1, &rowLow);
            SafeArrayGetUBound(array, 1, &rowHigh);
            SafeArrayGetLBound(array, 2, &columnLow);
            SafeArrayGetUBound(array, 2, &columnHigh);
        }
        VARTYPE type = V_VT(&value) & VT_TYPEMASK;
        const Area& area = First();
        for (int r = 0; r < area.Rows(); ++r) {
            for (int c = 0; c < area.Columns(); ++c) {
                CellRef ref{area.top + r, area.left + c};
                // The first index is the row for 2-D arrays and the column for 1-D ones; the
                // second slot is read only for 2-D arrays.
                LONG indices[2] = {dims == 1 ? columnLow + c : rowLow + r, columnLow + c};
                // Cells beyond the array get #N/A, as an array larger than the range would.
                if ((dims == 2 && rowLow + r > rowHigh) || columnLow + c > columnHigh) {
                    // A 2-by-2 array written to A1:C3 leaves column C and row 3 as #N/A.
                    WriteOne(*sheet_, ref, CellValue::Error(L"#N/A"), L"");
                    continue;
                }
                ScopedVariant element;
                HRESULT hr;
                // A VARIANT array copies out a whole VARIANT. A typed array writes its raw element
                // into the value field, and the array's element type is set as the tag.
                if (type == VT_VARIANT) {
                    hr = SafeArrayGetElement(array, indices, &element);
                } else {
                    V_VT(&element.get()) = type;
                    hr = SafeArrayGetElement(array, indices, &V_I4(&element.get()));
                }
                if (FAILED(hr))
                    return hr;
                CellValue cellValue;
                std::wstring formula;
                hr = CellValueFromVariant(element.get(), cellValue, formula);
                if (FAILED(hr))
                    return hr;
                WriteOne(*sheet_, ref, cellValue, formula);
            }
        }
        return S_OK;
    }

    // Format goes through FormatCells, so it gets the protection check, the cell cap and the
    // change notice.
    HRESULT Format(const std::function<void(CellFormat&)>& set) {
        return FormatCells(sheet_, areas_, set);
    }

    // Sets the columns' widths or the rows' heights to a size in [0, largest]; refused on
    // a protected sheet unless `allowedWhenProtected`.
    HRESULT Resize(const VARIANT& value, double largest, bool allowedWhenProtected,
                   const std::function<HRESULT(double)>& apply) {
        return Body([&]() -> HRESULT {
            double size;
            // The size is checked before protection, so a value out of range gives E_INVALIDARG
            // even on a protected sheet.
            HRESULT hr = ReadNumberWithin(value, 0, largest, size);
            if (FAILED(hr))
                return hr;
            if (sheet_->IsProtected() && !allowedWhenProtected)
                return RefuseProtectedSheet();
            hr = apply(size);
            if (SUCCEEDED(hr))
                ModelChanged(sheet_);
            return hr;
        });
    }

    // A column width or row height common to the range; Null where they differ.
    static HRESULT ReturnSize(const CommonValue<double>& size, double fallback, VARIANT* out) {
        // Differing sizes read as Null; when no size was taken at all, the default size is given.
        size.mixed() ? SetNull(out) : SetDouble(out, size.value().value_or(fallback));
        return S_OK;
    }

    static bool IsAcceptableNumberFormat(const std::wstring& format) {
        // At most four sections; quotes and brackets closed.
        int sections = 1;
        bool quoted = false;
        int brackets = 0;
        // "0.00;[Red]-0.00" ends with 2 sections and brackets back at 0, so it is accepted.
        // "[[x]]" reaches 2 open brackets and is refused. A quoted ";" and a backslash-escaped
        // character outside quotes are not counted.
        for (std::size_t i = 0; i < format.size(); ++i) {
            wchar_t ch = format[i];
            if (ch == L'\\' && !quoted) {
                ++i;
                continue;
            }
            if (ch == L'"')
                quoted = !quoted;
            else if (!quoted && ch == L'[')
                ++brackets;
            else if (!quoted && ch == L']')
                --brackets;
            else if (!quoted && ch == L';')
                ++sections;
            if (brackets < 0 || brackets > 1)
                return false;
        }
        // The empty format passes here; the caller then stores it as General.
        return !quoted && brackets == 0 && sections <= 4 && format.size() <= 255;
    }

    HRESULT Transfer(const VARIANT& destination, bool cut, VARIANT* out) {
        // Whole rows and whole columns are exempt from the cap; any other area over it is refused.
        for (const Area& area : areas_)
            if (area.CellCount() > kMaxValueCells && !area.IsWholeRows() && !area.IsWholeColumns())
                return kErrTooLarge;
        // Copying is allowed from a protected sheet; only a cut needs write access to its source.
        if (cut && RefusedByProtection())
            return RefuseProtectedSheet();
        // The block is taken before anything is cleared, so a cut keeps the data it moves.
        ClipboardBlock block = TakeBlock(*sheet_, areas_);
        // With no destination, the application clipboard is replaced. A cut records its sheet and
        // areas so that PasteSpecial empties them later, and the block's text goes to the system
        // clipboard.
        if (IsMissing(destination)) {
            auto& clipboard = TheApplication().clipboard;
            clipboard = ApplicationClipboard{};
            clipboard.holdsCells = true;
            clipboard.block = block;
            clipboard.cut = cut;
            clipboard.cutSheet = sheet_;
            clipboard.cutAreas = areas_;
            PutTextOnSystemClipboard(BlockText(block));
            SetBool(out, true);
            return S_OK;
        }
        std::shared_ptr<Sheet> target;
        std::vector<Area> targetAreas;
        // The destination must be a range of this process. A worksheet answers with no areas, so
        // it is refused with a type mismatch, as is any other argument.
        if (!ReadTarget(destination, target, targetAreas) || targetAreas.empty())
            return DISP_E_TYPEMISMATCH;
        CellRef at = targetAreas.front().TopLeft();
        Area landing{at.row, at.column, at.row + block.rows - 1, at.column + block.columns - 1};
        if (!landing.IsValid())
            return E_INVALIDARG;
        if (target->RefusesWrite(landing))
            return RefuseProtectedSheet();
        // The source is cleared before PutBlock, so where the two overlap the pasted cells
        // survive.
        if (cut) {
            for (const Area& area : areas_)
                ClearAll(*sheet_, area);
        }
        PutBlock(*target, at, block, PasteKind::All, false);
        if (cut)
            ModelChanged(sheet_);
        // When source and target are the same sheet, that sheet is notified twice.
        ModelChanged(target);
        SetBool(out, true);
        return S_OK;
    }

    HRESULT ReadAfter(const VARIANT& after, CellRef& out) {
        // The default start is the first area's top-left. An explicit after is read with A1 as the
        // base cell.
        out = First().TopLeft();
        if (IsMissing(after))
            return S_OK;
        std::vector<Area> areas;
        HRESULT hr = ReadRangeArguments(sheet_, CellRef{1, 1}, after, VARIANT{}, areas);
        if (FAILED(hr))
            return hr;
        out = areas.front().TopLeft();
        return S_OK;
    }

    HRESULT Search(const CellRef& after, bool forward, ISpreadRange** out) {
        const FindSettings& last = TheApplication().lastFind;
        SearchRequest request;
        request.what = last.what;
        request.inFormulas = last.lookIn == kLookInFormulas;
        request.wholeCell = last.wholeCell;
        request.byColumns = last.byColumns;
        request.matchCase = last.matchCase;
        request.forward = forward;
        // Only the first area is searched, beginning from the start cell; a miss returns Nothing.
        auto found = SearchArea(*sheet_, First(), after, request);
        if (!found)
            return ReturnObject(ComPtr<ISpreadRange>(), out); // Nothing
        return ReturnObject(NewRangeObject(sheet_, {Area::Cell(found->row, found->column)}), out);
    }

    HRESULT Continue(const VARIANT& after, bool forward, ISpreadRange** out) {
        return Body([&]() -> HRESULT {
            // FindNext and FindPrevious before any Find return Nothing.
            if (!TheApplication().lastFind.hasSearched)
                return ReturnObject(ComPtr<ISpreadRange>(), out);
            CellRef start;
            HRESULT hr = ReadAfter(after, start);
            if (FAILED(hr))
                return hr;
            return Search(start, forward, out);
        });
    }

    // The area a filter takes: the range itself, or the block around a single cell;
    // whole columns or rows are cut down to the used part.
    Area FilterArea() const {
        Area area = First();
        // A single cell widens to the block around it.
        if (area.IsSingleCell())
            return CurrentRegion(*sheet_, area.TopLeft());
        if (area.IsWholeColumns() || area.IsWholeRows()) {
            auto used = sheet_->UsedArea();
            auto part = used ? Intersection(area, *used) : std::nullopt;
            if (part) {
                // The top is pulled up to the area's own top. With an area top of 1, columns A:C
                // over a used B3:E10 give B1:C10.
                if (area.IsWholeColumns())
                    part->top = std::min(part->top, area.top);
                return *part;
            }
            // With no overlap with the used area, the filter takes just the area's top-left cell.
            return Area::Cell(area.top, area.left);
        }
        return area;
    }

    static HRESULT ReadTexts(const VARIANT& raw, std::vector<std::wstring>& out) {
        const VARIANT& v = Deref(raw);
        if (!(V_VT(&v) & VT_ARRAY)) {
            std::wstring one;
            HRESULT hr = ReadText(v, one);
            if (SUCCEEDED(hr))
                out.push_back(one);
            return hr;
        }
        // Only one-dimensional arrays of VARIANT or BSTR are read. Any other element type fails
        // with DISP_E_TYPEMISMATCH, and the first failing element ends the read.
        SAFEARRAY* array = (V_VT(&v) & VT_BYREF) ? *V_ARRAYREF(&v) : V_ARRAY(&v);
        if (!array || SafeArrayGetDim(array) != 1)
            return E_INVALIDARG;
        LONG low = 0, high = -1;
        SafeArrayGetLBound(array, 1, &low);
        SafeArrayGetUBound(array, 1, &high);
        VARTYPE type = V_VT(&v) & VT_TYPEMASK;
        for (LONG i = low; i <= high; ++i) {
            ScopedVariant element;
            HRESULT hr;
            if (type == VT_VARIANT) {
                hr = SafeArrayGetElement(array, &i, &element);
            } else if (type == VT_BSTR) {
                BSTR text = nullptr;
                hr = SafeArrayGetElement(array, &i, &text);
                V_VT(&element.get()) = VT_BSTR;
                V_BSTR(&element.get()) = text;
            } else {
                return DISP_E_TYPEMISMATCH;
            }
            if (FAILED(hr))
                return hr;
            std::wstring text;
            hr = ReadText(element.get(), text);
            if (FAILED(hr))
                return hr;
            out.push_back(text);
        }
        return S_OK;
    }

    static HRESULT ReadCondition(const VARIANT& criteria1, const VARIANT& criteria2,
                                 long operatorCode, FilterCondition& out) {
        const VARIANT& first = Deref(criteria1);
        // Operator 7, or an array as criteria1, makes a list of values to show.
        if (operatorCode == kFilterValues || (V_VT(&first) & VT_ARRAY)) {
            out.kind = FilterCondition::Kind::Values;
            return ReadTexts(first, out.values);
        }
        if (operatorCode != kAnd && operatorCode != kOr)
            return E_INVALIDARG; // top-ten, colour and dynamic filters are not offered
        HRESULT hr = ReadText(first, out.criteria1);
        if (SUCCEEDED(hr))
            hr = ReadOptionalText(criteria2, L"", out.criteria2);
        out.orJoin = operatorCode == kOr;
        return hr;
    }

    // The visible cells of the range within the used part of the sheet, one area per run
    // of visible rows.
    std::vector<Area> VisibleAreas() const {
        std::vector<Area> found;
        auto used = sheet_->UsedArea();
        if (!used)
            return found;
        for (const Area& whole : areas_) {
            auto part = Intersection(whole, *used);
            if (!part)
                continue;
            // A runStart of 0 means no run is open, which works because rows are numbered from 1.
            // Looping to one row past the bottom closes the last run: rows 1 to 5 with row 3
            // hidden give areas over rows 1 to 2 and 4 to 5.
            int runStart = 0;
            for (int row = part->top; row <= part->bottom + 1; ++row) {
                bool visible = row <= part->bottom && !sheet_->hiddenRows.count(row);
                if (visible && !runStart)
                    runStart = row;
                if (!visible && runStart) {
                    found.push_back(Area{runStart, part->left, row - 1, part->right});
                    runStart = 0;
                }
            }
        }
        return found;
    }

    // Constants, formulas or blanks within the used part, as runs along each row.
    std::vector<Area> MatchingCells(long type) const {
        std::vector<Area> found;
        auto used = sheet_->UsedArea();
        if (!used)
            return found;
        auto matches = [&](const Cell* cell) {
            switch (type) {
            case kCellTypeConstants:
                return cell && cell->formula.empty() && !cell->value.IsEmpty();
            case kCellTypeFormulas:
                return cell && !cell->formula.empty();
            default:
                // The blanks case counts both a missing cell and a stored cell without content.
                return !cell || !cell->HasContent();
            }
        };
        for (const Area& whole : areas_) {
            auto part = Intersection(whole, *used);
            // A part over the cap is skipped without error, so a large range can return fewer runs
            // or none.
            if (!part || part->CellCount() > kMaxValueCells)
                continue;
            for (int row = part->top; row <= part->bottom; ++row) {
                int runStart = 0;
                // Looping to one column past the right edge closes a run that reaches the edge.
                for (int column = part->left; column <= part->right + 1; ++column) {
                    bool hit = column <= part->right && matches(sheet_->Find(CellRef{row, column}));
                    if (hit && !runStart)
                        runStart = column;
                    if (!hit && runStart) {
                        found.push_back(Area{row, runStart, row, column - 1});
                        runStart = 0;
                    }
                }
            }
        }
        return found;
    }

    std::shared_ptr<Sheet> sheet_;
    std::vector<Area> areas_;
    RangeMode mode_;
};

} // namespace

ComPtr<ISpreadRange> NewRangeObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas,
                                    RangeMode mode) {
    // An empty area list becomes A1, which every RangeObject relies on through First().
    if (areas.empty())
        areas.push_back(Area::Cell(1, 1));
    return MakeObject<RangeObject>(std::move(sheet), std::move(areas), mode);
}
