// Worksheet: one sheet of a workbook.
#include "automation/objects.h"
#include "automation/range_args.h"
#include "render_hooks.h"

namespace {

// Holds a shared Sheet. Reads go through Alive (the sheet's IsAlive), while changes go through
// WithBook, which needs the owning workbook to still exist. TargetSheet and TargetAreas let
// ReadTarget take this object as an argument.
class WorksheetObject final : public LiveTargetObject<ISpreadWorksheet> {
  public:
    explicit WorksheetObject(std::shared_ptr<Sheet> sheet) : sheet_(std::move(sheet)) {}

    std::shared_ptr<Sheet> TargetSheet() override { return sheet_; }
    // No areas marks the whole sheet; Sheets.Add and Move tell a sheet from a range by this
    // emptiness.
    std::vector<Area> TargetAreas() override { return {}; }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
        return Guarded([&] { return Alive() ? ReturnText(sheet_->name, out) : kErrObjectGone; });
    }

    HRESULT STDMETHODCALLTYPE put_Name(BSTR value) override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            std::wstring name = FromBstr(value);
            // Renaming to the current name returns before the protection check, so it succeeds
            // even when the structure is protected.
            if (name == sheet_->name)
                return S_OK;
            if (book->protection.structure)
                return RefuseProtectedStructure();
            // A name that AcceptsSheetName refuses returns kErrBadName and leaves the sheet
            // unchanged.
            if (!book->AcceptsSheetName(name, sheet_.get()))
                return kErrBadName;
            sheet_->name = name;
            ModelChanged(book);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Index(long* out) override {
        if (!out)
            return E_POINTER;
        auto book = sheet_->owner.lock();
        if (!book)
            return kErrObjectGone;
        *out = book->PositionOf(sheet_.get()) + 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Activate() override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            // Activating sets both the workbook's active sheet and the application's active
            // workbook.
            book->activeSheet = static_cast<std::size_t>(book->PositionOf(sheet_.get()));
            TheApplication().active = book;
            TheApplication().NotifyChanged();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Delete() override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            if (book->protection.structure)
                return RefuseProtectedStructure();
            // A workbook always keeps at least one sheet.
            if (book->sheets.size() <= 1)
                return kErrLastSheet;
            int position = book->PositionOf(sheet_.get());
            std::size_t active = book->activeSheet;
            book->RemoveSheet(static_cast<std::size_t>(position));
            // The active index is shifted only when the removed sheet came before it. With A,B,C,D
            // active at D (3), deleting B gives active 2, still D. Deleting the active last sheet
            // leaves index 3, which the clamp lowers to 2.
            if (active > static_cast<std::size_t>(position))
                --active;
            book->activeSheet = std::min(active, book->sheets.size() - 1);
            ModelChanged(book);
            return S_OK;
        });
    }

    // Before or After another sheet of the workbook; with neither, into a new workbook.
    HRESULT STDMETHODCALLTYPE Move(VARIANT before, VARIANT after) override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            if (book->protection.structure)
                return RefuseProtectedStructure();
            if (!IsMissing(before) && !IsMissing(after))
                return E_INVALIDARG;
            int from = book->PositionOf(sheet_.get());
            if (IsMissing(before) && IsMissing(after))
                return MoveToNewWorkbook(book, from);
            std::shared_ptr<Sheet> anchor;
            std::vector<Area> areas;
            // Anchor has to be a worksheet object; a range or another value is
            // DISP_E_TYPEMISMATCH.
            if (!ReadTarget(IsMissing(before) ? after : before, anchor, areas) || !areas.empty())
                return DISP_E_TYPEMISMATCH;
            if (anchor->owner.lock() != book)
                return E_INVALIDARG; // moving between workbooks is not offered
            // Moving a sheet before or after itself changes nothing and does not change the active
            // sheet.
            if (anchor == sheet_)
                return S_OK;
            auto moving = book->sheets[static_cast<std::size_t>(from)];
            book->sheets.erase(book->sheets.begin() + from);
            // The anchor is looked up after the erase because removing the moving sheet shifts the
            // sheets after it. For A,B,C,D, moving A after C erases index 0 (giving B,C,D), finds
            // C at 1, inserts at 2 and gives B,C,A,D.
            int at = book->PositionOf(anchor.get()) + (IsMissing(before) ? 1 : 0);
            book->sheets.insert(book->sheets.begin() + at, moving);
            // The moved sheet becomes the active one at its new index.
            book->activeSheet = static_cast<std::size_t>(at);
            ModelChanged(book);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Protect(VARIANT password, VARIANT drawingObjects, VARIANT contents,
                                      VARIANT scenarios, VARIANT userInterfaceOnly,
                                      VARIANT allowFormattingCells, VARIANT allowFormattingColumns,
                                      VARIANT allowFormattingRows, VARIANT allowInsertingColumns,
                                      VARIANT allowInsertingRows, VARIANT allowInsertingHyperlinks,
                                      VARIANT allowDeletingColumns, VARIANT allowDeletingRows,
                                      VARIANT allowSorting, VARIANT allowFiltering,
                                      VARIANT allowUsingPivotTables) override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            std::wstring text;
            HRESULT hr = ReadOptionalText(password, L"", text);
            if (FAILED(hr))
                return hr;
            SheetProtection p;
            bool contentsFlag = true, interfaceOnly = false;
            // Each entry ties one optional argument to its default and to the field it fills.
            // DrawingObjects, Contents and Scenarios default to true; the rest default to false.
            struct Flag {
                const VARIANT& argument;
                bool fallback;
                bool& target;
            } flags[] = {
                {drawingObjects, true, p.drawingObjects},
                {contents, true, contentsFlag},
                {scenarios, true, p.scenarios},
                {userInterfaceOnly, false, interfaceOnly},
                {allowFormattingCells, false, p.allowFormattingCells},
                {allowFormattingColumns, false, p.allowFormattingColumns},
                {allowFormattingRows, false, p.allowFormattingRows},
                {allowInsertingColumns, false, p.allowInsertingColumns},
                {allowInsertingRows, false, p.allowInsertingRows},
                {allowInsertingHyperlinks, false, p.allowInsertingHyperlinks},
                {allowDeletingColumns, false, p.allowDeletingColumns},
                {allowDeletingRows, false, p.allowDeletingRows},
                {allowSorting, false, p.allowSorting},
                {allowFiltering, false, p.allowFiltering},
                {allowUsingPivotTables, false, p.allowUsingPivotTables},
            };
            // The first argument that doesn't read as a bool returns its error before the sheet's
            // protection is touched.
            for (Flag& flag : flags) {
                hr = ReadOptionalBool(flag.argument, flag.fallback, flag.target);
                if (FAILED(hr))
                    return hr;
            }
            // Protected once already: only its own password may change the protection.
            if (sheet_->protection.enabled && !PasswordOpens(sheet_->protection.password, text))
                return kErrWrongPassword;
            // The file keeps one protection of the cells, so a protected sheet always
            // guards its locked cells, whatever Contents says.
            p.enabled = true;
            // Protecting again with the right password replaces every flag and stores the new
            // password's hash.
            p.password = HashPassword(text);
            sheet_->protection = p;
            ModelChanged(book);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Unprotect(VARIANT password) override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            std::wstring text;
            HRESULT hr = ReadOptionalText(password, L"", text);
            if (FAILED(hr))
                return hr;
            // A sheet that isn't protected unprotects without any password check.
            if (!sheet_->protection.enabled)
                return S_OK;
            if (!PasswordOpens(sheet_->protection.password, text))
                return kErrWrongPassword;
            sheet_->protection = SheetProtection{};
            ModelChanged(book);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Cells(ISpreadRange** out) override {
        // Cells, Rows and Columns all cover the whole sheet and differ only in the RangeMode
        // passed to the range.
        return RangeOf({Area::Sheet()}, RangeMode::Cells, out);
    }

    HRESULT STDMETHODCALLTYPE get_Range(VARIANT cell1, VARIANT cell2, ISpreadRange** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            std::vector<Area> areas;
            // Cell1 and Cell2 are read into areas of this sheet; their error passes back
            // unchanged.
            HRESULT hr = ReadRangeArguments(sheet_, CellRef{1, 1}, cell1, cell2, areas);
            if (FAILED(hr))
                return hr;
            return ReturnObject(NewRangeObject(sheet_, areas), out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Rows(ISpreadRange** out) override {
        return RangeOf({Area::Sheet()}, RangeMode::Rows, out);
    }

    HRESULT STDMETHODCALLTYPE get_Columns(ISpreadRange** out) override {
        return RangeOf({Area::Sheet()}, RangeMode::Columns, out);
    }

    // From the first to the last used cell; A1 on an empty sheet.
    HRESULT STDMETHODCALLTYPE get_UsedRange(ISpreadRange** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            Area used = sheet_->UsedArea().value_or(Area::Cell(1, 1));
            return RangeOf({used}, RangeMode::Cells, out);
        });
    }

    HRESULT STDMETHODCALLTYPE ChartObjects(VARIANT index, IDispatch** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            ComPtr<IDispatch> collection;
            HRESULT hr = CreateChartObjectsObject(sheet_, &collection);
            // Without an index the collection itself is returned; a failure to make it is returned
            // before index is looked at.
            if (FAILED(hr) || IsMissing(index))
                return FAILED(hr) ? hr : ReturnObject(collection, out);
            // ChartObjects(i): one chart object, through the collection's Item.
            DISPPARAMS params{&index, nullptr, 1, 0};
            ScopedVariant item;
            // Both method and property-get flags are set so the collection's default member
            // answers whichever form it has.
            hr = collection->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                    DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &item, nullptr,
                                    nullptr);
            if (FAILED(hr))
                return hr;
            // Anything but an object from Item is reported as a type mismatch.
            if (V_VT(&item.get()) != VT_DISPATCH)
                return DISP_E_TYPEMISMATCH;
            return ReturnObject(ComPtr<IDispatch>(V_DISPATCH(&item.get())), out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Shapes(ISpreadShapes** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            return CreateShapesObject(sheet_, out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_ProtectContents(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = sheet_->protection.enabled ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_AutoFilterMode(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = sheet_->autoFilter ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** out) override {
        return WithBook([&](const std::shared_ptr<Workbook>& book) -> HRESULT {
            return ReturnObject(NewWorkbookObject(book), out);
        });
    }

  private:
    bool Alive() const { return sheet_->IsAlive(); }

    // Runs `body` on the sheet's workbook; a sheet no workbook holds any more fails.
    template <class Body> HRESULT WithBook(Body&& body) {
        return Guarded([&]() -> HRESULT {
            // The owner is locked again on each call and held for the length of body, so the
            // workbook can't go away partway through a change.
            auto book = sheet_->owner.lock();
            if (!book)
                return kErrObjectGone;
            return body(book);
        });
    }

    // Areas are taken by value and moved into the range object.
    HRESULT RangeOf(std::vector<Area> areas, RangeMode mode, ISpreadRange** out) {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            return ReturnObject(NewRangeObject(sheet_, std::move(areas), mode), out);
        });
    }

    HRESULT MoveToNewWorkbook(const std::shared_ptr<Workbook>& from, int position) {
        if (from->sheets.size() <= 1)
            return kErrLastSheet;
        auto& app = TheApplication();
        // The new workbook's own starting sheets are cleared below, so the moved sheet is its only
        // one.
        auto book = app.AddWorkbook();
        auto moving = from->sheets[static_cast<std::size_t>(position)];
        from->sheets.erase(from->sheets.begin() + position);
        // The clamp keeps the source's active index in range: with A,B active at B (1), moving B
        // leaves A alone and active drops to 0.
        if (from->activeSheet >= from->sheets.size())
            from->activeSheet = from->sheets.size() - 1;
        book->sheets.clear();
        book->sheets.push_back(moving);
        book->activeSheet = 0;
        // The owner is pointed at the new book so that later WithBook calls on this sheet act on
        // it.
        moving->owner = book;
        // The new workbook is marked unsaved.
        book->saved = false;
        ModelChanged(from);
        return S_OK;
    }

    std::shared_ptr<Sheet> sheet_;
};

} // namespace

ComPtr<ISpreadWorksheet> NewWorksheetObject(std::shared_ptr<Sheet> sheet) {
    return MakeObject<WorksheetObject>(std::move(sheet));
}
