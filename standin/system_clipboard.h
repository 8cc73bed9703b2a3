// The system clipboard's text, which Copy and Cut without a destination also fill.
#pragma once

#include <string>

// Puts `text` on the clipboard as Unicode text; false when the clipboard is busy.
bool PutTextOnSystemClipboard(const std::wstring& text);
