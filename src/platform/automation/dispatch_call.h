// One late-bound call on an automation object: find the member, make the
// arguments, invoke. Result conversion is the caller's.
#pragma once

#include <cstddef>

#include <windows.h>
#include <oaidl.h>

#include "platform/automation/automation_client.h"

// Calls `member` of the object. For CallKind::Put the last argument is the value
// written. On success `result` (a cleared VARIANT) holds what the member returned.
// When `record` is given it is filled with what went out (all but the HRESULT and
// the result, which the caller knows only after converting).
HRESULT DispatchCall(const ObjectCell& object, const char* member, CallKind kind, const Arg* args,
                     size_t count, VARIANT* result, CallRecord* record);

// A value as a test reads it in a call record. Objects are not asked for their
// default value: that would be another call on the object.
std::string DescribeValue(const VARIANT& value);
