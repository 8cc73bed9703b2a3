#include "main_window.h"

#include <string>

#include "model/application_model.h"
#include "render_hooks.h"
#include "automation/application.h"

namespace {

constexpr const wchar_t* kWindowClass = L"StandinSpreadsheetWindow";
constexpr const wchar_t* kApplicationTitle = L"Spreadsheet";

HWND mainWindow = nullptr;

std::wstring TitleText() {
    auto& app = TheApplication();
    if (!app.active)
        return kApplicationTitle;
    return app.active->name + L" - " + kApplicationTitle;
}

// Runs after every change made through automation.
void FollowModel() {
    if (!mainWindow)
        return;
    auto& app = TheApplication();
    SetWindowTextW(mainWindow, TitleText().c_str());
    bool shown = IsWindowVisible(mainWindow) != FALSE;
    if (app.visible != shown)
        ShowWindow(mainWindow, app.visible ? SW_SHOWNORMAL : SW_HIDE);
    InvalidateRect(mainWindow, nullptr, FALSE);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    PaintApplicationWindow(window, dc, client);
    EndPaint(window, &paint);
}

void OnClose() {
    // The user closing the window ends the application.
    QuitApplication();
}

void OnLeftButtonDown(HWND window, LPARAM position) {
    if (ApplicationWindowClicked(window, static_cast<short>(LOWORD(position)),
                                 static_cast<short>(HIWORD(position))))
        InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the painter covers the whole client area
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(window, lParam);
        return 0;
    case WM_SIZE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    mainWindow =
        CreateWindowExW(0, kWindowClass, TitleText().c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, nullptr);
    if (mainWindow) {
        // The first ShowWindow of a process takes the show state its starter asked for
        // instead of the one passed; spend it here, so the later calls do what they say.
        ShowWindow(mainWindow, SW_HIDE);
        ShowWindow(mainWindow, SW_HIDE);
    }
    TheApplication().AddChangeListener(FollowModel);
    FollowModel();
    return mainWindow;
}
