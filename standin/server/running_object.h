// The application's entry in the running object table, so GetActiveObject in any process
// attaches to it. Registered strongly: a weak entry is lost under Wine as soon as the
// first caller lets go. The entry holds a small forwarder of its own identity rather than
// the application object, so the application's own reference count still tells when the
// caller that created it has let go.
#pragma once

#include <oaidl.h>

HRESULT RegisterRunningObject(REFCLSID clsid, IDispatch* application);
void RevokeRunningObject();
bool RunningObjectRegistered();

// Application life (application.cpp).
bool ApplicationIsIdle();
void QuitApplication();
