// wps.exe: the stand-in spreadsheet application. "/regserver" and "/unregserver" write
// and remove its per-user registration; "-Embedding" is how COM starts it for a caller;
// started by hand it opens a workbook and shows its window.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "automation/objects.h"
#include "server/class_factory.h"
#include "main_window.h"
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

// Brackets the OLE library for the GUI thread.
struct OleLibrary {
    HRESULT result = OleInitialize(nullptr);
    ~OleLibrary() {
        if (SUCCEEDED(result))
            OleUninitialize();
    }
};

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!message.hwnd && message.message == kCheckIdleMessage) {
            CheckServerIdle();
            continue;
        }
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

    SetServerThread(GetCurrentThreadId());
    SetServerStartedByCom(options.embedding);
    SetServerIdleQuery(ApplicationIsIdle);

    auto& app = TheApplication();
    if (!options.embedding) {
        // Started by a user: a workbook to work in, on screen.
        app.AddWorkbook();
        app.visible = true;
    }
    HWND window = CreateMainWindow(instance);

    ISpreadApplication* application = TheApplicationObject();
    DWORD factoryCookie = 0;
    if (options.embedding && FAILED(RegisterApplicationFactory(application, factoryCookie)))
        return 1;
    RegisterRunningObject(CLSID_StandinApplication, application);

    RunMessageLoop();

    RevokeRunningObject();
    if (factoryCookie)
        CoRevokeClassObject(factoryCookie);
    CoDisconnectObject(application, 0);
    if (window)
        DestroyWindow(window);
    return 0;
}
