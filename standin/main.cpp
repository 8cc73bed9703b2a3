// wps.exe: the stand-in spreadsheet application. "/regserver" and "/unregserver" write
// and remove its per-user registration; "-Embedding" is how COM starts it for a caller;
// started by hand it opens a workbook and shows its window.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "automation/application.h"
#include "automation/objects.h"
#include "main_window.h"
#include "server/class_factory.h"
#include "server/registration.h"
#include "server/running_object.h"
#include "server/server_lifetime.h"

namespace {

struct Options {
    bool registerServer = false;
    bool unregisterServer = false;
    bool embedding = false;
};

Options ReadOptions() {
    Options options;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i) {
        std::wstring argument = arguments[i];
        if (!argument.empty() && (argument[0] == L'/' || argument[0] == L'-'))
            argument = argument.substr(1);
        if (_wcsicmp(argument.c_str(), L"regserver") == 0)
            options.registerServer = true;
        else if (_wcsicmp(argument.c_str(), L"unregserver") == 0)
            options.unregisterServer = true;
        else if (_wcsicmp(argument.c_str(), L"Embedding") == 0 ||
                 _wcsicmp(argument.c_str(), L"Automation") == 0)
            options.embedding = true;
    }
    LocalFree(arguments);
    return options;
}

// Brackets the OLE library for the GUI thread; a server leaves it to the process's end.
struct OleLibrary {
    HRESULT result = OleInitialize(nullptr);
    bool leftToProcessEnd = false;
    ~OleLibrary() {
        if (SUCCEEDED(result) && !leftToProcessEnd)
            OleUninitialize();
    }
};

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    Options options = ReadOptions();
    OleLibrary ole;
    if (FAILED(ole.result))
        return 1;
    if (options.registerServer)
        return SUCCEEDED(RegisterServer()) ? 0 : 1;
    if (options.unregisterServer)
        return SUCCEEDED(UnregisterServer()) ? 0 : 1;

    SetServerStartedByCom(options.embedding);
    StartServerLifetime(instance);
    SetUserControlQuery(ApplicationUnderUserControl);

    auto& app = TheApplication();
    if (!options.embedding) {
        // Started by a user: a workbook to work in, on screen.
        app.AddWorkbook();
        app.visible = true;
    }
    // Not destroyed by hand: it goes with the process (see the end).
    CreateMainWindow(instance);

    ISpreadApplication* application = TheApplicationObject();
    DWORD factoryCookie = 0;
    if (options.embedding && FAILED(RegisterApplicationFactory(application, factoryCookie)))
        return 1;
    RegisterRunningObject(CLSID_StandinApplication, application);
    FollowUserControl();

    RunMessageLoop();

    // The clients have let go, or had half a second to; what a client releases or calls
    // after this waits for the process to end, so nothing slow comes between the end of
    // the loop and the end of the process. Measured under Wine (7.0):
    // - a call that comes after the loop is queued for the apartment, and closing the
    //   apartment (OleUninitialize) waits for such calls to finish while nothing pumps
    //   them: the process hung there, now and then, for good. The apartment is left to
    //   the process's end, which fails those calls at once;
    // - destroying a shown window waits 2 s for the X server without a desktop, and the
    //   caller of Quit waited with it for its last release (2.0 s against 4 ms). The
    //   window too is left to the process's end.
    RevokeRunningObject();
    if (factoryCookie)
        CoRevokeClassObject(factoryCookie);
    DisconnectServerObjects();
    ole.leftToProcessEnd = true;
    return 0;
}
