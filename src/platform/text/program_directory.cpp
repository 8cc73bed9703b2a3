#include "platform/text/program_directory.h"

#include <windows.h>

#include <vector>

#include "platform/text/gbk_text.h"

HeapText DirectoryOfFilePath(const HeapText& filePath) {
    size_t lastBackslash = HeapText::npos;
    for (size_t at = 0; at < filePath.size(); at += GbkCharLength(filePath, at)) {
        if (filePath[at] == '\\')
            lastBackslash = at;
    }
    return lastBackslash == HeapText::npos ? HeapText() : filePath.substr(0, lastBackslash);
}

HeapText GetProgramDirectory() {
    // GetModuleFileNameA cuts a path that does not fit and then fills the buffer to
    // the last byte; grow until it fits with room to spare.
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size() - 1)
            return DirectoryOfFilePath(HeapText(path.data(), length));
        path.resize(path.size() * 2);
    }
}
