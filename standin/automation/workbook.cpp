// Workbook: one open workbook.
#include "automation/objects.h"
#include "workbook_files.h"

namespace {

// Every member checks that the shared Workbook is still open, because a caller can keep this
// object after the workbook has been closed.
class WorkbookObject final : public DispatchObject<ISpreadWorkbook> {
  public:
    explicit WorkbookObject(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
        return Guarded([&] { return Alive() ? ReturnText(book_->name, out) : kErrObjectGone; });
    }

    HRESULT STDMETHODCALLTYPE get_FullName(BSTR* out) override {
        return Guarded([&] { return Alive() ? ReturnText(book_->fullName, out) : kErrObjectGone; });
    }

    HRESULT STDMETHODCALLTYPE get_Path(BSTR* out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            // The folder is everything before the last slash or backslash: "C:\d\x.xlsx" gives
            // "C:\d", and a bare name with no separator gives an empty string.
            std::size_t slash = book_->fullName.find_last_of(L"\\/");
            return ReturnText(slash == std::wstring::npos ? L"" : book_->fullName.substr(0, slash),
                              out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = book_->saved ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL value) override {
        if (!Alive())
            return kErrObjectGone;
        // Any nonzero value counts as true, not only VARIANT_TRUE.
        book_->saved = value != VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Save() override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            // A workbook never saved has no file yet: it goes beside the current directory
            // under its name, as the first save of a new workbook does.
            std::wstring path = book_->fullName;
            if (path.find_first_of(L"\\/") == std::wstring::npos)
                path = FullPathOf(book_->name + L".xlsx");
            return SaveTo(path);
        });
    }

    HRESULT STDMETHODCALLTYPE SaveAs(VARIANT filename, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                     VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                     VARIANT) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            std::wstring name;
            // Without a Filename, the current name plus ".xlsx" is used.
            HRESULT hr = ReadOptionalText(filename, book_->name + L".xlsx", name);
            if (FAILED(hr))
                return hr;
            std::wstring path = FullPathOf(name);
            // FullPathOf returning nothing is taken as a name that can't be a file.
            if (path.empty())
                return Refuse(kErrFile, L"'" + name + L"' is not a file name.");
            return SaveTo(path);
        });
    }

    HRESULT STDMETHODCALLTYPE Close(VARIANT saveChanges, VARIANT filename, VARIANT) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            bool save = false;
            // SaveChanges defaults to false, so a plain Close drops unsaved changes without
            // asking.
            HRESULT hr = ReadOptionalBool(saveChanges, false, save);
            if (FAILED(hr))
                return hr;
            if (save) {
                std::wstring path;
                hr = ReadOptionalText(filename, L"", path);
                if (FAILED(hr))
                    return hr;
                // With no Filename given, a workbook that has a path saves over it; one never
                // saved goes to its name plus ".xlsx". Either way the result passes through
                // FullPathOf.
                if (path.empty())
                    path = book_->fullName.find_first_of(L"\\/") == std::wstring::npos
                               ? book_->name + L".xlsx"
                               : book_->fullName;
                hr = SaveTo(FullPathOf(path));
                // A failed save returns before CloseWorkbook, so the workbook stays open with its
                // changes.
                if (FAILED(hr))
                    return hr;
            }
            TheApplication().CloseWorkbook(book_);
            TheApplication().NotifyChanged();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Activate() override {
        if (!Alive())
            return kErrObjectGone;
        TheApplication().active = book_;
        TheApplication().NotifyChanged();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Protect(VARIANT password, VARIANT structure,
                                      VARIANT windows) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            std::wstring text;
            // Both flags default to false; they and the password are read before anything changes,
            // so a bad argument leaves the protection as it was.
            bool lockStructure, lockWindows;
            HRESULT hr = ReadOptionalText(password, L"", text);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(structure, false, lockStructure);
            if (SUCCEEDED(hr))
                hr = ReadOptionalBool(windows, false, lockWindows);
            if (FAILED(hr))
                return hr;
            // Protecting again needs the protection taken off first.
            if (book_->protection.enabled())
                return Refuse(kErrProtected, L"The workbook is protected already; unprotect it "
                                             L"before protecting it again.");
            book_->protection.structure = lockStructure;
            book_->protection.windows = lockWindows;
            // Only the result of HashPassword is kept; Unprotect checks a password against it
            // through PasswordOpens.
            book_->protection.password = HashPassword(text);
            ModelChanged(book_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Unprotect(VARIANT password) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            std::wstring text;
            HRESULT hr = ReadOptionalText(password, L"", text);
            if (FAILED(hr))
                return hr;
            // Unprotecting a workbook that isn't protected succeeds whatever password is given.
            if (!book_->protection.enabled())
                return S_OK;
            if (!PasswordOpens(book_->protection.password, text))
                return kErrWrongPassword;
            // Resetting to a default WorkbookProtection clears structure, windows and password
            // together.
            book_->protection = WorkbookProtection{};
            ModelChanged(book_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Worksheets(ISpreadSheets** out) override {
        return Guarded(
            [&] { return Alive() ? ReturnObject(NewSheetsObject(book_), out) : kErrObjectGone; });
    }

    HRESULT STDMETHODCALLTYPE get_Sheets(ISpreadSheets** out) override {
        return get_Worksheets(out);
    }

    HRESULT STDMETHODCALLTYPE get_ActiveSheet(IDispatch** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            // With no active sheet, ReturnObject is given a null object instead of a worksheet.
            auto sheet = book_->ActiveSheet();
            return ReturnObject(sheet ? NewWorksheetObject(sheet) : nullptr, out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_ProtectStructure(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = book_->protection.structure ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_ProtectWindows(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = book_->protection.windows ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

  private:
    bool Alive() const { return !book_->closed; }

    // The file is written first; fullName, name and saved change only after the write succeeds, so
    // a failed save leaves the workbook's names as they were.
    HRESULT SaveTo(const std::wstring& path) {
        std::wstring error;
        if (!WriteWorkbookFile(path, *book_, error))
            return Refuse(kErrFile, L"Cannot save " + path + L": " + error);
        book_->fullName = path;
        std::size_t slash = path.find_last_of(L"\\/");
        // The name is the part after the last separator: "C:\d\x.xlsx" gives "x.xlsx".
        book_->name = slash == std::wstring::npos ? path : path.substr(slash + 1);
        book_->saved = true;
        TheApplication().NotifyChanged();
        return S_OK;
    }

    std::shared_ptr<Workbook> book_;
};

} // namespace

ComPtr<ISpreadWorkbook> NewWorkbookObject(std::shared_ptr<Workbook> book) {
    return MakeObject<WorkbookObject>(std::move(book));
}
