// Finding a member by name in an object's type information.
#pragma once

#include <vector>

#include <windows.h>
#include <oaidl.h>

#include "platform/automation/automation_client.h"

// What a call needs to know of one declared parameter.
struct ParameterShape {
    VARTYPE declared = VT_EMPTY; // the parameter's own type; VT_PTR when by reference
    VARTYPE pointee = VT_EMPTY;  // for VT_PTR: the type it points to
    bool ByReference() const { return declared == VT_PTR; }
};

// A member as one call found it. Nothing of it outlives the call.
struct BoundMember {
    DISPID id = DISPID_UNKNOWN;
    WORD invokeFlags = 0; // DISPATCH_METHOD, _PROPERTYGET, _PROPERTYPUT or _PROPERTYPUTREF
    // The parameters a caller passes, in order: without the return value and the
    // locale parameters that the dispatching code fills in itself.
    std::vector<ParameterShape> parameters;
    bool takesVarargs = false; // the last parameter collects any further arguments
    // False for a member of an object without type information, found by name
    // alone: its parameters are unknown, so the object itself judges the arguments.
    bool described = true;
};

// Binds `name` (GBK) on the object's type information, ignoring case, trying the
// kinds of member in the order the call kind wants. DISP_E_MEMBERNOTFOUND when no
// kind knows the name. An object that offers no type information at all (some of
// Wine's own, such as the regular expression's match collection) is asked for the
// name through IDispatch::GetIDsOfNames instead.
HRESULT LookUpMember(IDispatch* dispatch, const char* name, CallKind kind, BoundMember* found);
