// The server's type library, loaded once from its own executable (resource 1 TYPELIB).
#pragma once

#include <oaidl.h>

// The type information of one interface of the library; null when it cannot be loaded.
// Not AddRef'd: it lives as long as the process.
ITypeInfo* TypeInfoOf(REFIID iid);

// The library itself (not AddRef'd), for registration.
ITypeLib* ServerTypeLibrary();
