// When the server process ends. It lives while any client in any process holds one of
// its objects, however the client got it (creation, the running object table, another
// object's member), and while its user keeps it (window shown, or started by hand). It
// ends on Quit, when the user closes its window, and when the last object with an
// external connection loses it while no user keeps the application.
//
// COM tells each object about its external connections (IExternalConnection, answered
// by every automation object, dispatch_object.h); the server counts the objects that
// have at least one. Only "has any" is asked, because the platforms count differently:
// Windows calls AddConnection for every marshalled reference, Wine (measured, 7.0) only
// on an object's first external reference and ReleaseConnection when its last one goes.
// Both agree on when an object has none left. The connection counts do not depend on
// the objects' own reference counts, so a reference the server side keeps on an object
// it handed out does not keep the process.
//
// A client killed without releasing holds its objects until COM drops its references:
// on Windows after the ping time (some minutes); Wine (7.0) never drops them (measured:
// the connections were still there ten minutes after the client had been killed), so
// there an invisible server outlives a killed client until it is ended by hand.
#pragma once

#include <windows.h>

// An automation object was made or has gone; the server disconnects the live ones from
// their clients when it ends.
void ServerObjectCreated(IUnknown* object);
void ServerObjectDestroyed(IUnknown* object);

// An object's first external connection came, or its last one went.
void ServerObjectConnected();
void ServerObjectDisconnected();

// Whether the application's user keeps it now (see application.cpp); asked before the
// server ends for want of clients.
using UserControlQuery = bool (*)();
void SetUserControlQuery(UserControlQuery query);

// While its user keeps the application, the application object holds a strong external
// lock on itself (CoLockObjectExternal). That keeps its stub, and so its weak entry in
// the running object table, alive for clients that attach later with nobody else
// holding it; and the lock is a connection like any client's.
void KeepForUser(IUnknown* application, bool keep);

// Started with -Embedding: may end on its own once no one holds or keeps it.
void SetServerStartedByCom(bool byCom);
bool ServerStartedByCom();

// Ends the server once its clients have let go, and at the latest half a second after:
// Wine sends the answer to a call from a thread of its own after the call has
// returned, so a process that ended at once could cut off the answer to the Quit that
// ended it (seen: the caller got RPC_S_CALL_FAILED). A caller lets go only after its
// answer has come. Gone a moment after that half second in any case, even when the
// server's thread never comes back to its message loop. Safe inside a call from a client.
void EndServer();

// Called by main on the thread whose message loop runs the server, before the first
// client can come: makes the hidden window that receives the server's idle checks.
// A window rather than thread messages, which any modal loop (a message box, a window
// being moved, COM waiting on an outgoing call) would swallow.
void StartServerLifetime(HINSTANCE instance);

// Cuts every live object off its clients (CoDisconnectObject), so that their later
// calls and releases fail at once instead of waiting on a server that is going.
void DisconnectServerObjects();
