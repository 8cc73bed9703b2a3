/*
 * Cuts a text with SplitText and copies only its non-empty members into the caller's array, which
 * is cleared first so no earlier member survives.
 */
#include "system/text_split_non_empty.h"

#include "platform/text/text_split.h"

int SplitTextNonEmpty(const HeapText& text, const HeapText& separator, int limit,
                      TextArray& result) {
    result.Clear();
    const HeapText cutAt = separator.empty() ? HeapText(",") : separator;
    const TextArray members = limit != 0 ? SplitText(text, cutAt, limit) : SplitText(text, cutAt);
    for (const HeapText& member : members) {
        if (!member.empty())
            result.Append(member);
    }
    return result.Count();
}
