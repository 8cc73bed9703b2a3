// Workbooks: the open workbooks of the application.
#include <windows.h>

#include "automation/objects.h"
#include "workbook_files.h"

namespace {

// Holds no state: every member reads TheApplication().workbooks at the time of the call, so one
// collection object sees workbooks opened and closed after it was made.
class WorkbooksObject final : public DispatchObject<ISpreadWorkbooks> {
  public:
    HRESULT STDMETHODCALLTYPE get_Count(long* out) override {
        if (!out)
            return E_POINTER;
        *out = static_cast<long>(TheApplication().workbooks.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, ISpreadWorkbook** out) override {
        return Guarded([&]() -> HRESULT {
            auto& app = TheApplication();
            const VARIANT& v = Deref(index);
            if (V_VT(&v) == VT_BSTR) {
                auto book = app.WorkbookNamed(FromBstr(V_BSTR(&v)));
                if (!book)
                    return Refuse(DISP_E_BADINDEX, L"No open workbook has that name.");
                return ReturnObject(NewWorkbookObject(book), out);
            }
            long position;
            HRESULT hr = ReadLong(v, position);
            if (FAILED(hr))
                return hr;
            // Positions are 1-based: with two workbooks open, 1 and 2 are valid, and 0 or 3 get
            // the bad-index refusal.
            if (position < 1 || position > static_cast<long>(app.workbooks.size()))
                return Refuse(DISP_E_BADINDEX, L"There are not that many open workbooks.");
            return ReturnObject(NewWorkbookObject(app.workbooks[position - 1]), out);
        });
    }

    HRESULT STDMETHODCALLTYPE Open(BSTR filename, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                   VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                   VARIANT, VARIANT, ISpreadWorkbook** out) override {
        return Guarded([&]() -> HRESULT {
            auto& app = TheApplication();
            // The same full path is used both to find an already open workbook and as the FullName
            // of a newly opened one.
            std::wstring path = FullPathOf(FromBstr(filename));
            if (path.empty())
                return Refuse(kErrFile, L"'" + FromBstr(filename) + L"' is not a file name.");
            // A workbook already open is activated, not opened twice.
            if (auto open = app.WorkbookAtPath(path)) {
                app.active = open;
                app.NotifyChanged();
                return ReturnObject(NewWorkbookObject(open), out);
            }
            // The workbook is read into a fresh object and joins the application list only after
            // ReadWorkbookFile succeeds, so a failed read leaves nothing half-loaded.
            auto book = std::make_shared<Workbook>();
            std::wstring error;
            if (!ReadWorkbookFile(path, *book, error))
                return Refuse(kErrFile, L"Cannot open " + path + L": " + error);
            std::size_t slash = path.find_last_of(L"\\/");
            book->name = slash == std::wstring::npos ? path : path.substr(slash + 1);
            book->fullName = path;
            book->saved = true;
            // Each sheet's owner is a weak link that worksheet objects lock for every change; if
            // it is not pointed at the new book, those calls fail with kErrObjectGone.
            for (auto& sheet : book->sheets)
                sheet->owner = book;
            app.workbooks.push_back(book);
            app.active = book;
            app.NotifyChanged();
            return ReturnObject(NewWorkbookObject(book), out);
        });
    }

    // The template argument is ignored: Add always makes a workbook through AddWorkbook.
    HRESULT STDMETHODCALLTYPE Add(VARIANT, ISpreadWorkbook** out) override {
        return Guarded([&] {
            auto book = TheApplication().AddWorkbook();
            TheApplication().NotifyChanged();
            return ReturnObject(NewWorkbookObject(book), out);
        });
    }

    HRESULT STDMETHODCALLTYPE Close() override {
        return Guarded([&] {
            // Closes every workbook; unsaved changes are dropped, as when alerts are off.
            auto& app = TheApplication();
            // The loop runs over a copy, so it stays valid if CloseWorkbook removes entries from
            // app.workbooks while it runs.
            auto books = app.workbooks;
            for (auto& book : books)
                app.CloseWorkbook(book);
            app.NotifyChanged();
            return S_OK;
        });
    }
};

} // namespace

ComPtr<ISpreadWorkbooks> NewWorkbooksObject() {
    return MakeObject<WorkbooksObject>();
}
