// Who is watching the calls, and the last result of this thread.
#pragma once

#include "platform/automation/automation_client.h"

// The observer set with SetCallObserver, or nullptr.
CallObserver* CurrentCallObserver();

void SetLastResult(long hresult);
