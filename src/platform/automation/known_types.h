// What the client keeps of the type information it has met: the binder of each
// type, for the run, per thread. Type information does not change while its
// application runs, but asking a remote one for its binder, and letting go of it
// again, is a round trip to the application each time.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

// The binder to look members up in `typeInfo` with. When the type's library is
// registered on this machine with the library's GUID, version and locale, it is
// the binder of a local copy of that type, and binding costs no round trip;
// otherwise the type information's own. Null when the type information offers
// none; such a type is not kept. The remote type information is recognised by its
// COM identity: the same object marshalled again arrives as the same proxy, which
// is kept alive here so that it stays the same and no release of it leaves the
// process.
Microsoft::WRL::ComPtr<ITypeComp> KnownTypeBinder(ITypeInfo* typeInfo);
