// Pictures on the system clipboard, as device-independent and as device-dependent
// bitmaps, so any program that pastes pictures finds one it takes.
#pragma once

#include <windows.h>

#include "picture.h"

// Empties the clipboard and puts the picture on it as CF_DIB and CF_BITMAP. Without an
// `owner` a hidden window of the calling thread owns it. Fails when the clipboard stays busy or the
// picture is empty.
HRESULT PutPictureOnClipboard(HWND owner, const Picture& picture);

// Takes the clipboard's picture (CF_DIB first, then CF_BITMAP); fails when it holds none.
HRESULT GetPictureFromClipboard(Picture& picture);

// Whether the clipboard holds a picture at all.
bool ClipboardHasPicture();
