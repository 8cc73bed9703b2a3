// The class object COM asks for a new application. Registered single-use, so each
// CoCreateInstance starts a process of its own, as desktop spreadsheet applications do.
#pragma once

#include <windows.h>

// Every CreateInstance answers with `application`, which outlives the factory.
HRESULT RegisterApplicationFactory(IUnknown* application, DWORD& cookie);
