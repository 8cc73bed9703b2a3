// The server's type library, loaded once from its own executable (resource 1 TYPELIB).
#pragma once

#include <oaidl.h>

// The type information of one interface of the library; null when it cannot be loaded.
// Not AddRef'd: it lives as long as the process.
ITypeInfo* TypeInfoOf(REFIID iid);

// The library itself (not AddRef'd), for registration.
ITypeLib* ServerTypeLibrary();

// The most arguments a call of member `id` with dispatch `flags` may pass (the declared
// parameters, not counting the [out, retval] one); -1 when the member is unknown. Wine's
// dispatch layer lets surplus arguments through to members without a result, so the
// server checks the count itself.
int MaxArguments(REFIID iid, DISPID id, WORD flags);

// Whether member `id` called with `flags` reads a property that takes no parameters and
// hands out an object: arguments given to it are meant for that object's default member.
bool IsObjectPropertyWithoutParameters(REFIID iid, DISPID id, WORD flags);
