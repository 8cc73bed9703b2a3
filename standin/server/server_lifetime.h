// When the server process ends. Started by COM it lives while callers hold its objects
// or its window is shown; it ends on Quit, when the user closes its window, and when the
// last outside reference goes while it is invisible. Started by hand it lives until its
// window is closed.
#pragma once

#include <windows.h>

void ServerObjectCreated();
void ServerObjectDestroyed();

// The application object reports its outside references (those beyond the server's
// own) through this, after each Release.
void ServerApplicationReleased();

// Started with -Embedding: may end on its own once unreferenced and invisible.
void SetServerStartedByCom(bool byCom);
bool ServerStartedByCom();

// Ends the message loop soon (posts WM_QUIT to the main thread).
void EndServer();

// Called by the main loop when it receives the idle check posted by the above.
void CheckServerIdle();
constexpr UINT kCheckIdleMessage = WM_APP + 1;

// Set by main: the thread whose message loop runs the server.
void SetServerThread(DWORD threadId);

// The application decides whether it still has callers (see application.cpp).
using IdleQuery = bool (*)();
void SetServerIdleQuery(IdleQuery query);

// Automation objects alive now, the application object included.
long ServerLiveObjects();
