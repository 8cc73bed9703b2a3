// What the drawing side of the application (standin/render, library standin_render)
// provides: chart and picture objects, pictures of ranges, and the painting of the main
// window. Until it provides them, render_stubs.cpp answers E_NOTIMPL and paints a blank
// window.
//
// To take them over, the render library defines these functions and, in its
// CMakeLists.txt, says so with
//     set_property(GLOBAL PROPERTY STANDIN_RENDER_HOOKS ON)
// after which the server links standin_render instead of the stubs. The live model it
// reads is in model/ (sheet.h: cells, formats, merges, sizes in points; a change
// listener in application_model.h); new objects derive from DispatchObject
// (dispatch_object.h) and implement the ISpread* interfaces of object_model.h.
#pragma once

#include <windows.h>

#include <memory>

#include "object_model.h"
#include "model/application_model.h"

// Worksheet.ChartObjects(): the sheet's chart objects (ISpreadChartObjects).
HRESULT CreateChartObjectsObject(const std::shared_ptr<Sheet>& sheet, IDispatch** out);

// Worksheet.Shapes: the sheet's pictures.
HRESULT CreateShapesObject(const std::shared_ptr<Sheet>& sheet, ISpreadShapes** out);

// Range.CopyPicture(Appearance, Format): a picture of `area` drawn as the cells look,
// put on the system clipboard.
HRESULT CopyRangePicture(const std::shared_ptr<Sheet>& sheet, const Area& area, long appearance,
                         long format);

// WM_PAINT of the application's main window: the active workbook's active sheet, its
// tabs. `client` is the window's client rectangle.
void PaintApplicationWindow(HWND window, HDC dc, const RECT& client);

// Mouse clicks in the main window (e.g. on a sheet tab); true when handled.
bool ApplicationWindowClicked(HWND window, int x, int y);
