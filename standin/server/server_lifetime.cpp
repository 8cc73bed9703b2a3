#include "server/server_lifetime.h"

namespace {
long liveObjects = 0;
bool startedByCom = false;
DWORD serverThread = 0;
IdleQuery idleQuery = nullptr;
bool ending = false;

void PostIdleCheck() {
    if (serverThread)
        PostThreadMessageW(serverThread, kCheckIdleMessage, 0, 0);
}
} // namespace

void ServerObjectCreated() {
    ++liveObjects;
}

void ServerObjectDestroyed() {
    --liveObjects;
    PostIdleCheck();
}

void ServerApplicationReleased() {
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
void SetServerIdleQuery(IdleQuery query) {
    idleQuery = query;
}

void EndServer() {
    if (ending)
        return;
    ending = true;
    if (serverThread)
        PostThreadMessageW(serverThread, WM_QUIT, 0, 0);
}

void CheckServerIdle() {
    // The objects the application itself keeps are not counted by the query.
    if (!startedByCom || ending || !idleQuery)
        return;
    if (idleQuery())
        EndServer();
}

long ServerLiveObjects() {
    return liveObjects;
}
