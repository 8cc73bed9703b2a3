/*
 * Supplies the Win32 implementation of UserPrompts as one function-local static and lets a test
 * swap in another. CurrentUserPrompts chooses the replacement, when one is set, on every call, so
 * callers ask it each time instead of keeping the reference. The replacement is not owned: whoever
 * sets it keeps it alive until nullptr is set again.
 */
#include "platform/window/user_prompts.h"

#include <algorithm>

#include <commdlg.h>

#include "platform/window/open_file_filter.h"

namespace {

// Long enough for any path the dialog can return in its ANSI form.
constexpr size_t FileNameBufferSize = 32768;

class SystemPrompts final : public UserPrompts {
  public:
    int ShowMessage(const HeapText& text, int style, const HeapText& title) override {
        // MB_TASKMODAL with no owner disables the thread's top-level windows while the box is
        // open.
        return MessageBoxA(nullptr, text.c_str(), title.c_str(),
                           static_cast<UINT>(style) | MB_TASKMODAL);
    }

    bool ShowOpenDialog(const OpenDialogRequest& request, HeapText& chosenPath) override {
        const std::string filter = BuildOpenFileFilter(request.filter);
        std::string file(FileNameBufferSize, '\0');
        // Keeps at least the last byte zero; for example, a 40000-byte name is cut to 32767 bytes.
        const size_t offered = std::min(request.fileName.size(), FileNameBufferSize - 1);
        std::copy_n(request.fileName.begin(), offered, file.begin());

        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = request.owner;
        // nullptr shows no filter list; index 1 picks the first name and pattern pair.
        dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrInitialDir =
            request.initialDirectory.empty() ? nullptr : request.initialDirectory.c_str();
        // OFN_NOCHANGEDIR: the current folder stays the program's folder, as start-up
        // made it.
        dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                       OFN_NOCHANGEDIR;
        // Cancel and failure both return false and leave chosenPath as it was.
        if (!GetOpenFileNameA(&dialog))
            return false;
        // c_str stops at the first zero, so only the chosen path is copied out of the buffer.
        chosenPath = file.c_str();
        return true;
    }
};

UserPrompts* replacement = nullptr;

} // namespace

UserPrompts& SystemUserPrompts() {
    static SystemPrompts prompts;
    return prompts;
}

void SetUserPrompts(UserPrompts* prompts) {
    replacement = prompts;
}

UserPrompts& CurrentUserPrompts() {
    return replacement ? *replacement : SystemUserPrompts();
}
