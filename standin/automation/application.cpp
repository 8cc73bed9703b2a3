// The application object: the root callers create or attach to.
#include "automation/application.h"

#include "automation/objects.h"
#include "server/running_object.h"
#include "server/server_lifetime.h"

namespace {

// The single application object behind every caller: each property reads or changes the shared
// state from TheApplication() and builds a new wrapper object on each call, so two reads of the
// same property give two objects.
class ApplicationObject final : public DispatchObject<ISpreadApplication> {
  public:
    HRESULT STDMETHODCALLTYPE get_Workbooks(ISpreadWorkbooks** out) override {
        return Guarded([&] { return ReturnObject(NewWorkbooksObject(), out); });
    }

    HRESULT STDMETHODCALLTYPE get_ActiveWorkbook(ISpreadWorkbook** out) override {
        return Guarded([&] {
            // Nothing (a null object) when no workbook is open, as callers expect.
            auto& app = TheApplication();
            return ReturnObject(app.active ? NewWorkbookObject(app.active) : nullptr, out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_ActiveSheet(IDispatch** out) override {
        return Guarded([&] {
            auto& app = TheApplication();
            // A sheet needs both an open workbook and that workbook's active sheet; if either is
            // missing the caller gets a null object, not an error.
            auto sheet = app.active ? app.active->ActiveSheet() : nullptr;
            return ReturnObject(sheet ? NewWorksheetObject(sheet) : nullptr, out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Worksheets(ISpreadSheets** out) override {
        return Guarded([&] {
            auto& app = TheApplication();
            // Unlike ActiveWorkbook, having no workbook open fails here with kErrNoWorkbook
            // instead of giving a null object.
            if (!app.active)
                return kErrNoWorkbook;
            return ReturnObject(NewSheetsObject(app.active), out);
        });
    }

    HRESULT STDMETHODCALLTYPE get_Sheets(ISpreadSheets** out) override {
        // Sheets is answered exactly as Worksheets, including the error when no workbook is open.
        return get_Worksheets(out);
    }

    HRESULT STDMETHODCALLTYPE get_WorksheetFunction(ISpreadWorksheetFunction** out) override {
        return Guarded([&] { return ReturnObject(NewWorksheetFunctionObject(), out); });
    }

    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override {
        // The flag is read without Guarded, so only a null out pointer can fail.
        if (!out)
            return E_POINTER;
        *out = TheApplication().visible ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override {
        return Guarded([&] {
            // Any nonzero VARIANT_BOOL counts as shown. The flag is stored before
            // FollowUserControl runs, because that function decides from the new value whether the
            // user's hold is kept.
            TheApplication().visible = value != VARIANT_FALSE;
            TheApplication().NotifyChanged();
            FollowUserControl();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_DisplayAlerts(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        *out = TheApplication().displayAlerts ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_DisplayAlerts(VARIANT_BOOL value) override {
        // The flag is only stored; unlike Visible, nothing is notified and no hold is
        // re-evaluated.
        TheApplication().displayAlerts = value != VARIANT_FALSE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Quit() override {
        return Guarded([&] {
            // A second Quit does nothing more, because QuitApplication returns at once once
            // quitting is set.
            QuitApplication();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
        return Guarded([&] { return ReturnText(L"Spreadsheet", out); });
    }

    HRESULT STDMETHODCALLTYPE get_Application(ISpreadApplication** out) override {
        if (!out)
            return E_POINTER;
        *out = this;
        AddRef();
        return S_OK;
    }
};

// Created on first use and never deleted; its first reference stays with the process.
ApplicationObject* applicationObject = nullptr;

ApplicationObject* Instance() {
    if (!applicationObject)
        applicationObject = new ApplicationObject(); // the process keeps this reference
    return applicationObject;
}

} // namespace

ISpreadApplication* TheApplicationObject() {
    return Instance();
}

bool ApplicationUnderUserControl() {
    auto& app = TheApplication();
    // Hidden but started by hand still counts as user control, while hidden and started through
    // COM does not. Once quitting, nothing counts.
    return !app.quitting && (app.visible || !ServerStartedByCom());
}

void FollowUserControl() {
    // Passes the current answer to KeepForUser for the application object, so the hold follows
    // each change of visibility and of quitting.
    KeepForUser(static_cast<ISpreadApplication*>(Instance()), ApplicationUnderUserControl());
}

void QuitApplication() {
    auto& app = TheApplication();
    if (app.quitting)
        return;
    // Set before FollowUserControl below, so ApplicationUnderUserControl answers false and the
    // user's hold is dropped before the server ends.
    app.quitting = true;
    // Nobody attaches any more. The window is not hidden here: it goes with the process
    // (main.cpp), so that hiding it never holds up the caller's answer.
    RevokeRunningObject();
    FollowUserControl();
    EndServer();
}
