// Cutting a text at a separator, the way the window runtime's split does it.
#pragma once

#include <optional>

#include "platform/text/heap_text.h"

// Cuts `text` at every occurrence of `separator` (compared byte for byte, never
// found inside a two-byte character) and returns the members in order, in a new
// TextArray the caller owns (TextArray indexes from 1).
//
// - An empty text, or a limit of 0 or below, gives no members.
// - An empty separator gives one member, the whole text.
// - A separator at the start, or two adjacent ones, give empty members; a separator
//   at the very end adds no empty member after it.
// - With a limit n at most n members come back: scanning stops at the n-th
//   separator and everything after it is dropped ("a,b,c,d" with limit 3 gives
//   a, b, c; the d is lost). The limit counts empty members too.
TextArray SplitText(const HeapText& text, const HeapText& separator = ",",
                    std::optional<int> limit = {});
