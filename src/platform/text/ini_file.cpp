/*
 * Reads and writes ini values through the system's private-profile functions; reading trims
 * leading control characters and blanks from the three names first and copies the answer out of a
 * fixed buffer.
 */
#include "platform/text/ini_file.h"

#include <windows.h>

#include <vector>

namespace {

constexpr DWORD IniValueBufferSize = 10240;

// Names typed or built with stray blanks or control characters in front still
// name the same file, section and key.
HeapText SkipLeadingControlAndBlank(const HeapText& text) {
    size_t at = 0;
    // Any byte of code 32 or below counts, so " \tMain" becomes "Main", and a name made only of
    // such bytes becomes empty.
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32)
        ++at;
    return text.substr(at);
}

} // namespace

HeapText ReadIniItem(const HeapText& file, const HeapText& section, const HeapText& key,
                     const HeapText& defaultValue) {
    const HeapText fileName = SkipLeadingControlAndBlank(file);
    const HeapText sectionName = SkipLeadingControlAndBlank(section);
    const HeapText keyName = SkipLeadingControlAndBlank(key);
    if (fileName.empty() || sectionName.empty() || keyName.empty())
        return {};
    std::vector<char> value(IniValueBufferSize);
    const DWORD length =
        GetPrivateProfileStringA(sectionName.c_str(), keyName.c_str(), defaultValue.c_str(),
                                 value.data(), IniValueBufferSize, fileName.c_str());
    // The returned count leaves out the terminating zero, so the text is at most 10239 bytes.
    return HeapText(value.data(), length);
}

bool WriteIniItem(const HeapText& file, const HeapText& section, const HeapText& key,
                  const HeapText& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           FALSE;
}
