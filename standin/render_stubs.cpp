// Stand-ins for the drawing side until standin_render provides it (see render_hooks.h).
#include "render_hooks.h"

// Out pointers are cleared, so a caller that checks only the pointer sees no object.
HRESULT CreateChartObjectsObject(const std::shared_ptr<Sheet>&, IDispatch** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CreateShapesObject(const std::shared_ptr<Sheet>&, ISpreadShapes** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

// Nothing is drawn and the clipboard is left as it was.
HRESULT CopyRangePicture(const std::shared_ptr<Sheet>&, const Area&, long, long) {
    return E_NOTIMPL;
}

// Paints only a white client area, with no sheet and no tabs.
void PaintApplicationWindow(HWND, HDC dc, const RECT& client) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// No click is ever handled.
bool ApplicationWindowClicked(HWND, int, int) {
    return false;
}
