// The application's entry in the running object table, so GetActiveObject in any process
// attaches to it. Registered weakly: the table's entry is no connection of its own, so a
// client that attaches holds the application exactly as one that created it, and when
// the last client lets go nothing but the table is left.
//
// Measured under Wine 7.0: a strong registration holds one external connection of the
// application object for as long as it stands (AddConnection at RegisterActiveObject),
// so every client's release looks the same whether or not others still hold it. A weak
// one holds none, and stays attachable while the process runs: after its clients have
// all let go, another process still attaches (the stub outlives them). On Windows a weak
// entry is attachable while the object has a strong connection; the application's lock
// while its user keeps it (server_lifetime.h) gives it one when no client does.
#pragma once

#include <oaidl.h>

HRESULT RegisterRunningObject(REFCLSID clsid, IUnknown* application);
void RevokeRunningObject();
