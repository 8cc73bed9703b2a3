// Worksheets (and Sheets, the same here: every sheet is a worksheet) of one workbook.
#include "automation/objects.h"

namespace {

// Holds no list of its own: every call reads book_->sheets and book_->activeSheet again, so one
// Sheets object follows later inserts, moves and deletes in the same workbook.
class SheetsObject final : public DispatchObject<ISpreadSheets> {
  public:
    explicit SheetsObject(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}

    HRESULT STDMETHODCALLTYPE get_Count(long* out) override {
        if (!out)
            return E_POINTER;
        // A closed workbook answers kErrObjectGone rather than reporting the count it last had.
        if (book_->closed)
            return kErrObjectGone;
        *out = static_cast<long>(book_->sheets.size());
        return S_OK;
    }

    // By 1-based position or by name (ignoring case).
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IDispatch** out) override {
        return Guarded([&]() -> HRESULT {
            if (book_->closed)
                return kErrObjectGone;
            const VARIANT& v = Deref(index);
            std::shared_ptr<Sheet> sheet;
            // A string picks the sheet by name; any other type must read as a long, and if it
            // can't, ReadLong's failure is passed back unchanged.
            if (V_VT(&v) == VT_BSTR) {
                sheet = book_->SheetNamed(FromBstr(V_BSTR(&v)));
            } else {
                long position;
                HRESULT hr = ReadLong(v, position);
                if (FAILED(hr))
                    return hr;
                // A position outside 1..size leaves sheet null and falls through to the bad-index
                // refusal: with three sheets, 0 and 4 fail and 3 gives sheets[2].
                if (position >= 1 && position <= static_cast<long>(book_->sheets.size()))
                    sheet = book_->sheets[position - 1];
            }
            if (!sheet)
                return Refuse(DISP_E_BADINDEX, L"The workbook has no such sheet.");
            return ReturnObject(NewWorksheetObject(sheet), out);
        });
    }

    // New sheets go before the active sheet unless Before or After says where; the last
    // one added becomes active and is returned.
    HRESULT STDMETHODCALLTYPE Add(VARIANT before, VARIANT after, VARIANT count, VARIANT type,
                                  IDispatch** out) override {
        return Guarded([&]() -> HRESULT {
            if (book_->closed)
                return kErrObjectGone;
            if (book_->protection.structure)
                return RefuseProtectedStructure();
            long howMany = 1, kind = -4167; // xlWorksheet
            HRESULT hr = ReadOptionalLong(count, 1, howMany);
            if (SUCCEEDED(hr))
                hr = ReadOptionalLong(type, -4167, kind);
            if (FAILED(hr))
                return hr;
            // Only a count from 1 to 255 and the worksheet kind are accepted; any other value is
            // E_INVALIDARG before anything changes.
            if (howMany < 1 || howMany > 255 || kind != -4167)
                return E_INVALIDARG;
            if (!IsMissing(before) && !IsMissing(after))
                return E_INVALIDARG;
            // Inserting at the active sheet's index pushes the active sheet one place right, which
            // is what puts new sheets before it.
            std::size_t position = book_->activeSheet;
            if (!IsMissing(before) || !IsMissing(after)) {
                std::shared_ptr<Sheet> anchor;
                std::vector<Area> areas;
                // A worksheet object reads as a target with no areas, so this accepts a sheet and
                // turns a range into DISP_E_TYPEMISMATCH.
                if (!ReadTarget(IsMissing(before) ? after : before, anchor, areas) ||
                    !areas.empty())
                    return DISP_E_TYPEMISMATCH;
                int at = book_->PositionOf(anchor.get());
                if (at < 0)
                    return E_INVALIDARG;
                // With the anchor at index 2, Before inserts at 2 and After inserts at 3.
                position = static_cast<std::size_t>(at) + (IsMissing(before) ? 1 : 0);
            }
            std::shared_ptr<Sheet> added;
            // Every insert uses the same index, so each new sheet lands in front of the ones just
            // added: three sheets added at index 1 end with the last of them at index 1.
            for (long i = 0; i < howMany; ++i)
                added = book_->InsertSheet(position, book_->NextSheetName());
            // The index is looked up again rather than reused, so it names the sheet actually
            // returned.
            book_->activeSheet = static_cast<std::size_t>(book_->PositionOf(added.get()));
            ModelChanged(book_);
            return ReturnObject(NewWorksheetObject(added), out);
        });
    }

  private:
    std::shared_ptr<Workbook> book_;
};

} // namespace

ComPtr<ISpreadSheets> NewSheetsObject(std::shared_ptr<Workbook> book) {
    return MakeObject<SheetsObject>(std::move(book));
}
