// ShowMessageBox: the workbench's one way to tell the user something.
#include "platform/window/user_prompts.h"
#include "platform/window/window_runtime.h"

namespace {
constexpr char DefaultMessageTitle[] = "信息：";
}

int ShowMessageBox(const HeapText& text, int style, const char* title) {
    return CurrentUserPrompts().ShowMessage(text, style, title ? title : DefaultMessageTitle);
}
