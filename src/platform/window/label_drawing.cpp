/*
 * Draws an owner-drawn label: fills the background, selects the label's own font, draws
 * transparent text in the button-text colour, then restores the device context it borrowed.
 */
#include "platform/window/label_drawing.h"

#include <string>

namespace {

UINT AlignmentFlags(Align align) {
    switch (align) {
    case Align::Right:
        return DT_RIGHT;
    case Align::Centre:
        return DT_CENTER;
    // Every value other than Right and Centre draws flush left.
    default:
        return DT_LEFT;
    }
}

std::string CaptionOf(HWND label) {
    // The buffer holds one byte more than the length, for the terminating zero; the resize keeps
    // only what GetWindowTextA actually copied.
    std::string caption(static_cast<size_t>(GetWindowTextLengthA(label)) + 1, '\0');
    caption.resize(static_cast<size_t>(
        GetWindowTextA(label, caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

} // namespace

void DrawLabel(const DRAWITEMSTRUCT& item, Align align) {
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));

    HFONT font = reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
    // A label without a font of its own draws in whatever font the context already holds, and then
    // nothing is reselected.
    HGDIOBJ previousFont = font ? SelectObject(item.hDC, font) : nullptr;
    const int previousMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));

    // Without DT_NOCLIP the text is clipped to the label, so an oversized caption is
    // cut at the edges and stays centred.
    const std::string caption = CaptionOf(item.hwndItem);
    DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentFlags(align));

    SetTextColor(item.hDC, previousColour);
    SetBkMode(item.hDC, previousMode);
    if (previousFont)
        SelectObject(item.hDC, previousFont);
}
