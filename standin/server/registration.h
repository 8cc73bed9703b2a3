// The server's registration: ProgID "ket.application", its class, its local server path
// and its type library, written for the current user only.
#pragma once

#include <windows.h>

extern const CLSID CLSID_StandinApplication;
constexpr const wchar_t* kProgId = L"ket.application";

HRESULT RegisterServer();
HRESULT UnregisterServer();
