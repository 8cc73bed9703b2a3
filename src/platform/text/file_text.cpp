/*
 * Keeps files opened by number in one map that holds their handles, hands out the lowest free
 * number, and reads a file's rest at once, cut where an old text-mode reader would stop.
 */
#include "platform/text/file_text.h"

#include <windows.h>

#include <map>

#include "platform/text/gbk_text.h"
#include "platform/text/kernel_handle.h"

namespace {

// The open files by number. Only the GUI thread opens and reads files.
std::map<int, KernelHandle>& OpenFiles() {
    static std::map<int, KernelHandle> files;
    return files;
}

// The map is ordered by number, so the walk stops at the first gap: with 1, 2 and 4 open it
// returns 3; with none open, 1.
int LowestFreeFileNumber() {
    int number = 1;
    for (const auto& entry : OpenFiles()) {
        if (entry.first != number)
            break;
        ++number;
    }
    return number;
}

constexpr char EndOfText = 0x1A; // Ctrl-Z, the end mark of old text files

} // namespace

int OpenFileByName(const HeapText& path, int mode) {
    if (mode != FileModeReadShared)
        return 0;
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return 0;
    const int number = LowestFreeFileNumber();
    // From here the map holds the handle; CloseFile erases its entry.
    OpenFiles().emplace(number, std::move(file));
    return number;
}

HeapText CutAtTextEnd(const HeapText& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const char byte = bytes[at];
        if (byte == '\0' || byte == EndOfText)
            return bytes.substr(0, at);
        // The text is walked by whole GBK characters, so a 0 or 0x1A that is the second byte of a
        // two-byte character does not end it.
        const size_t length = GbkCharLength(bytes, at);
        // A lead byte followed by 0 is cut off with it, so the text never ends in half a
        // character.
        if (length == 2 && bytes[at + 1] == '\0')
            return bytes.substr(0, at);
        at += length;
    }
    return bytes;
}

HeapText ReadFileText(int fileNumber) {
    const auto found = OpenFiles().find(fileNumber);
    if (found == OpenFiles().end())
        return {};
    HeapText bytes;
    char chunk[65536];
    DWORD read = 0;
    // Chunks are read until ReadFile fails or reads 0 bytes at the end of the file.
    while (ReadFile(found->second.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    return CutAtTextEnd(bytes);
}

void CloseFile(int fileNumber) {
    OpenFiles().erase(fileNumber);
}
