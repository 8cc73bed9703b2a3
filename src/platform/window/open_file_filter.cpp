/*
 * Turns the filter text into the zero-separated list of name and pattern strings that the open
 * dialog reads. The end of the text is trimmed first, then the text is split at bars and each part
 * is trimmed. A lone last name is doubled, and every part is followed by a zero.
 */
#include "platform/window/open_file_filter.h"

#include <vector>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Any byte from 0x81 up counts as the first byte of a two-byte character, so SplitAtBars copies it
// together with the byte after it.
bool IsLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x81;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::vector<std::string> SplitAtBars(const std::string& text) {
    // Starts with one empty part, so text without a bar gives one part, and "a||b" gives three
    // parts with the middle one empty.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        // A lead byte that is the text's last byte has no partner and is appended alone by the
        // last branch.
        if (IsLeadByte(text[i]) && i + 1 < text.size()) {
            parts.back() += text.substr(i, 2);
            ++i;
        } else if (text[i] == '|') {
            parts.emplace_back();
        } else {
            parts.back() += text[i];
        }
    }
    return parts;
}

} // namespace

std::string BuildOpenFileFilter(const HeapText& filterText) {
    std::string text = filterText;
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    if (text.empty())
        return {};

    std::vector<std::string> parts = SplitAtBars(text);
    for (std::string& part : parts)
        part = TrimBlanks(part);
    // For example, the parts "A", "*.a", "B" become four, with "B" paired with itself.
    if (parts.size() % 2 != 0)
        parts.push_back(parts.back());

    std::string filter;
    for (const std::string& part : parts) {
        filter += part;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}
