#include "platform/text/text_split.h"

#include <algorithm>

#include "platform/text/gbk_text.h"

TextArray SplitText(const HeapText& text, const HeapText& separator, std::optional<int> limit) {
    TextArray members;
    if (limit)
        limit = std::max(*limit, 0);
    if (text.empty() || limit == 0)
        return members;
    if (separator.empty()) {
        members.Append(text);
        return members;
    }

    size_t start = 0; // where the current member begins
    size_t at = 0;
    while (text.size() - at >= separator.size()) {
        if (text.compare(at, separator.size(), separator) == 0) {
            members.Append(text.substr(start, at - start));
            at += separator.size();
            start = at;
            if (limit && --*limit == 0)
                return members; // the rest of the text is dropped
            continue;
        }
        const size_t length = GbkCharLength(text, at);
        if (length == 1 && IsGbkLeadByte(static_cast<unsigned char>(text[at])))
            break; // a lead byte with nothing after it ends the scan
        at += length;
    }
    if (start != text.size())
        members.Append(text.substr(start));
    return members;
}
