// Refusals with their reasons. A member that refuses a call says why with Refuse(); the
// dispatch layer (dispatch_object.h) hands the reason to the caller in the call's
// exception information and leaves it as the thread's error object, with the refusal's
// own code as the scode. A refusal that gives no reason gets the one its code stands
// for (DefaultReason), so every failed call of a caller who asks explains itself.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

// Makes `reason` this call's error object and gives back `code`:
//   return Refuse(kErrFile, L"Cannot open " + path + L": " + error);
HRESULT Refuse(HRESULT code, const std::wstring& reason);

// The reason of a refusal with `code` that came without one (automation/refusal_reasons.cpp).
std::wstring DefaultReason(HRESULT code);

// Drops an error object left from an earlier call, so that a call reports only its own.
void ForgetRefusal();

// After a member of interface `iid` failed under DispInvoke (DISP_E_EXCEPTION, `raised` as
// the dispatch layer filled it): the reason, its source and the refusal's code go to the
// caller's `exception` (when given) and to the thread's error object. Takes `raised`'s texts.
void ReportRefusal(REFIID iid, EXCEPINFO& raised, EXCEPINFO* exception);
