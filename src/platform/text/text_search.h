// Searching and replacing in GBK texts, stepping by characters.
#pragma once

#include "platform/text/heap_text.h"

// A new text in which every occurrence of `sought`, from left to right and without
// overlap, is replaced by `replacement`. Occurrences are only found at character
// boundaries. With caseSensitive false letters compare as FindTextPosition's
// ignoreCase does. An empty `sought` replaces nothing.
HeapText ReplaceInText(const HeapText& text, const HeapText& sought, const HeapText& replacement,
                       bool caseSensitive = true);

// The 1-based byte position of the first occurrence of `sought` that begins at or
// after the 1-based byte position `start` (below 1 counts as 1), or -1 when there is
// none. The search steps from `start` one character at a time, so it never finds a
// text that begins in the middle of a two-byte character it has stepped over. An
// empty `sought` is found at `start` itself while that is within the text or just
// past its end.
//
// With ignoreCase true, letters compare without regard to case: the ASCII letters
// and the GBK two-byte letters that have a case (full-width Latin, Greek, Cyrillic,
// Roman numerals), the same pairs that CompareStringA with NORM_IGNORECASE treats as
// equal under code page 936. A regular expression told to ignore case matches those
// too, so a search for its match text must fold them the same way.
int FindTextPosition(const HeapText& text, const HeapText& sought, int start, bool ignoreCase);

// Whether two texts are the same, byte for byte, or with ignoreCase true except for
// the case of letters (the letters FindTextPosition folds). Unlike CompareStringA,
// no character is ever ignored and no two different non-letters are ever equal.
bool TextsEqual(const HeapText& first, const HeapText& second, bool ignoreCase);
