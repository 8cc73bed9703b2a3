// Searching a range for a text, and filtering a range. The searches answer with the
// found cell's address in relative A1 form ("B3"), empty when nothing was found or
// any step failed.
#pragma once

#include "platform/automation/automation_client.h"
#include "platform/text/heap_text.h"

// The first cell of `range` after `start` that holds `sought`; `lookIn` says where
// to look (-4163: the values). An empty or unknown start searches from the beginning.
HeapText FindInRange(int sheet, const HeapText& sought, int lookIn, const HeapText& range,
                     const HeapText& start);
// Carry the application's last search on after, or back before, `start`.
HeapText FindNextInRange(int sheet, const HeapText& range, const HeapText& start);
HeapText FindPreviousInRange(int sheet, const HeapText& range, const HeapText& start);

// Sets an AutoFilter on `range` and answers its visible cells (empty when none is
// left or any step failed); the caller releases them. With a second criterion the
// filter is criteria[1] `op` secondCriterion, otherwise the whole criteria list is
// given as an array. The filter stays on the range.
ObjectCell AutoFilterRange(int sheet, const HeapText& range, int field, const TextArray& criteria,
                           const HeapText& secondCriterion, int op);
