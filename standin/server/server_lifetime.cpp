#include "server/server_lifetime.h"

#include <objbase.h>

#include <unordered_set>
#include <vector>

namespace {
// Never destroyed: objects the process still holds may go during static destruction.
std::unordered_set<IUnknown*>& LiveObjects() {
    static auto* objects = new std::unordered_set<IUnknown*>;
    return *objects;
}
long connectedObjects = 0;
bool startedByCom = false;
HWND lifetimeWindow = nullptr;
UserControlQuery userControl = nullptr;
bool keptForUser = false;
bool ending = false;   // the loop has been told to end
bool quitting = false; // the loop ends once nobody holds the server

constexpr UINT kCheckIdleMessage = WM_APP + 1;
constexpr UINT_PTR kFirstClientTimer = 1;
// A process COM started for a client that never came (the client ended, or COM gave
// up waiting and started another) has nobody to release it: it looks once, this long
// after its start, whether anyone holds it.
constexpr UINT kFirstClientWait = 30000;
// How long a server that has been asked to end waits for its clients to let go: the
// answer to the call that ended it leaves within milliseconds, and a client that still
// holds objects after that is not waited for any longer.
constexpr UINT_PTR kQuitTimer = 2;
constexpr UINT kQuitWait = 500;
// The wait above and the end of the loop run on the server's thread, through its message
// loop; a thread that does not come back to the loop (held in a call or a modal loop
// that keeps the loop's end for itself) would keep a quit application for as long as
// its clients hold it. So a server told to end is gone this long after at the latest,
// whatever its thread is doing.
constexpr DWORD kEndDeadline = kQuitWait + 300;

void PostIdleCheck() {
    if (lifetimeWindow)
        PostMessageW(lifetimeWindow, kCheckIdleMessage, 0, 0);
}

DWORD WINAPI EndAtTheDeadline(void*) {
    Sleep(kEndDeadline);
    // Nothing is left to save: every workbook was saved or dropped by its client.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

void StartEndDeadline() {
    if (HANDLE deadline = CreateThread(nullptr, 0, EndAtTheDeadline, nullptr, 0, nullptr))
        CloseHandle(deadline); // the thread runs on its own
}

void EndLoop() {
    if (ending)
        return;
    ending = true;
    PostQuitMessage(0); // every call of the server runs on its one thread
}

void CheckServerIdle() {
    if (ending || connectedObjects > 0)
        return;
    if (quitting) {
        EndLoop();
        return;
    }
    if (!startedByCom)
        return;
    if (userControl && userControl())
        return;
    EndServer();
}

LRESULT CALLBACK LifetimeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kCheckIdleMessage:
        CheckServerIdle();
        return 0;
    case WM_TIMER:
        KillTimer(window, wParam);
        if (wParam == kFirstClientTimer)
            CheckServerIdle();
        else if (wParam == kQuitTimer)
            EndLoop();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
} // namespace

void StartServerLifetime(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = LifetimeProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"StandinServerLifetime";
    RegisterClassW(&windowClass);
    lifetimeWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, instance, nullptr);
    if (lifetimeWindow && startedByCom)
        SetTimer(lifetimeWindow, kFirstClientTimer, kFirstClientWait, nullptr);
}

void ServerObjectCreated(IUnknown* object) {
    LiveObjects().insert(object);
}

void ServerObjectDestroyed(IUnknown* object) {
    LiveObjects().erase(object);
}

void ServerObjectConnected() {
    ++connectedObjects;
}

void ServerObjectDisconnected() {
    if (connectedObjects > 0 && --connectedObjects == 0)
        PostIdleCheck(); // not from inside COM's release: the check runs from the loop
}

void SetUserControlQuery(UserControlQuery query) {
    userControl = query;
}

void KeepForUser(IUnknown* application, bool keep) {
    if (keep == keptForUser || (keep && (ending || quitting)))
        return;
    keptForUser = keep;
    // Unlocking does not release the application's last reference (the process holds
    // one), so the object stays; the idle check sees whether anyone else holds it.
    CoLockObjectExternal(application, keep, TRUE);
    if (!keep)
        PostIdleCheck();
}

void SetServerStartedByCom(bool byCom) {
    startedByCom = byCom;
}
bool ServerStartedByCom() {
    return startedByCom;
}

void EndServer() {
    if (ending || quitting)
        return;
    quitting = true;
    StartEndDeadline();
    if (!lifetimeWindow || !SetTimer(lifetimeWindow, kQuitTimer, kQuitWait, nullptr)) {
        EndLoop();
        return;
    }
    PostIdleCheck();
}

void DisconnectServerObjects() {
    // Disconnecting lets COM drop its references, which may delete objects (and so
    // change the list): hold each one across the walk.
    std::vector<IUnknown*> objects(LiveObjects().begin(), LiveObjects().end());
    for (IUnknown* object : objects)
        object->AddRef();
    for (IUnknown* object : objects)
        CoDisconnectObject(object, 0);
    for (IUnknown* object : objects)
        object->Release();
}
