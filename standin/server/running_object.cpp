/*
 * Puts the application object in the running object table once, with a weak registration, and
 * removes it again. The file-level flag makes repeated registering a no-op and lets revoking act
 * only after a successful registration.
 */
#include "server/running_object.h"

#include <windows.h>
#include <oleauto.h>

namespace {
DWORD registration = 0;
bool registered = false;
} // namespace

HRESULT RegisterRunningObject(REFCLSID clsid, IUnknown* application) {
    if (registered)
        return S_OK;
    HRESULT hr = RegisterActiveObject(application, clsid, ACTIVEOBJECT_WEAK, &registration);
    // A failed registration leaves the flag false, so a later call tries again.
    registered = SUCCEEDED(hr);
    return hr;
}

void RevokeRunningObject() {
    if (!registered)
        return;
    // The flag is cleared before revoking, so a second call does nothing.
    registered = false;
    RevokeActiveObject(registration, nullptr);
}
