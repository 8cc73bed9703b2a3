// Cutting a text into its non-empty members.
#pragma once

#include "platform/text/heap_text.h"

// Cuts `text` at `separator` (empty means ",") with SplitText, handing it `limit`
// unless that is 0 (no limit), and keeps the non-empty members in order. `result`
// first loses whatever it held, whatever the inputs; it then holds the kept members
// (a TextArray, indexed from 1). Returns their count.
//
// The limit counts the empty members too, since they are dropped only after the
// split: "a--------b----c" at "----" with limit 3 keeps a and b (the split gave a,
// an empty member and b, and c was lost).
int SplitTextNonEmpty(const HeapText& text, const HeapText& separator, int limit,
                      TextArray& result);
