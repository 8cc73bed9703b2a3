#include "server/server_lifetime.h"

#include <objbase.h>

#include <algorithm>
#include <vector>

namespace {
std::vector<IUnknown*> liveObjects;
long connectedObjects = 0;
bool startedByCom = false;
DWORD serverThread = 0;
UserControlQuery userControl = nullptr;
bool keptForUser = false;
bool ending = false;

void PostIdleCheck() {
    if (serverThread)
        PostThreadMessageW(serverThread, kCheckIdleMessage, 0, 0);
}
} // namespace

void ServerObjectCreated(IUnknown* object) {
    liveObjects.push_back(object);
}

void ServerObjectDestroyed(IUnknown* object) {
    auto found = std::find(liveObjects.begin(), liveObjects.end(), object);
    if (found != liveObjects.end())
        liveObjects.erase(found);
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
    if (keep == keptForUser || (keep && ending))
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

void SetServerThread(DWORD threadId) {
    serverThread = threadId;
}

void EndServer() {
    if (ending)
        return;
    ending = true;
    if (serverThread)
        PostThreadMessageW(serverThread, WM_QUIT, 0, 0);
}

bool ServerEnding() {
    return ending;
}

void CheckServerIdle() {
    if (!startedByCom || ending || connectedObjects > 0)
        return;
    if (userControl && userControl())
        return;
    EndServer();
}

void DisconnectServerObjects() {
    // Disconnecting lets COM drop its references, which may delete objects (and so
    // change the list): hold each one across the walk.
    std::vector<IUnknown*> objects = liveObjects;
    for (IUnknown* object : objects)
        object->AddRef();
    for (IUnknown* object : objects)
        CoDisconnectObject(object, 0);
    for (IUnknown* object : objects)
        object->Release();
}
