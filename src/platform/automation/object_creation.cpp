// Making a new instance of an automation server, or finding the running one.
// Either way the cell's previous object goes only once the new one is in hand.
#include "platform/automation/automation_client.h"

#include <string>

#include <wrl/client.h>

#include "platform/automation/bstr_text.h"
#include "platform/automation/call_observer.h"

using Microsoft::WRL::ComPtr;

namespace {

// In-process server, in-process handler, local server and remote server.
const DWORD everyContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
// The same without the remote server, which some systems refuse as an argument.
const DWORD localContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// A text beginning with "{" is a class identifier already; anything else a ProgID.
HRESULT ClassFromText(const char* progId, CLSID* clsid) {
    std::wstring wide = WideFromText(progId);
    if (wide.empty())
        return CO_E_CLASSSTRING;
    if (wide[0] == L'{')
        return CLSIDFromString(&wide[0], clsid);
    return CLSIDFromProgID(wide.c_str(), clsid);
}

HRESULT CreateRunning(const CLSID& clsid, ComPtr<IUnknown>& created) {
    HRESULT hr = CoCreateInstance(clsid, nullptr, everyContext, IID_IUnknown, &created);
    if (hr == E_INVALIDARG)
        hr = CoCreateInstance(clsid, nullptr, localContexts, IID_IUnknown, &created);
    if (FAILED(hr))
        return hr;
    if (!created)
        return E_NOINTERFACE;
    hr = OleRun(created.Get());
    if (FAILED(hr))
        created.Reset();
    return hr;
}

HRESULT FindRunning(const CLSID& clsid, ComPtr<IUnknown>& found) {
    const HRESULT hr = GetActiveObject(clsid, nullptr, &found);
    if (FAILED(hr))
        return hr;
    // A weakly registered object whose last client left answers S_FALSE, no object.
    return found ? S_OK : MK_E_UNAVAILABLE;
}

bool Replace(ObjectCell& object, const char* progId,
             HRESULT (*obtain)(const CLSID&, ComPtr<IUnknown>&)) {
    CLSID clsid;
    HRESULT hr = ClassFromText(progId, &clsid);
    ComPtr<IUnknown> obtained;
    if (SUCCEEDED(hr))
        hr = obtain(clsid, obtained);
    SetLastResult(hr);
    if (FAILED(hr))
        return false;
    object.Adopt(obtained.Detach());
    return true;
}

} // namespace

bool ComCreateObject(ObjectCell& object, const char* progId) {
    return Replace(object, progId, CreateRunning);
}

bool ComAttachActiveObject(ObjectCell& object, const char* progId) {
    return Replace(object, progId, FindRunning);
}
