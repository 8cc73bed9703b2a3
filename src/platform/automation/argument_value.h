// How one argument of a call becomes an automation value.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "platform/automation/automation_client.h"

// Fills `out` (a cleared VARIANT) with the automation value of `argument`:
// integer VT_I4, double VT_R8, bool VT_BOOL (true as -1), text VT_BSTR from the
// ANSI code page, variant a copy with references followed. An omitted argument and
// an empty variant stay VT_EMPTY. Fails when the value cannot be made.
HRESULT MakeArgumentValue(const Arg& argument, VARIANT* out);

// The value a member takes as an optional parameter left out.
void MakeMissingArgument(VARIANT* out);
