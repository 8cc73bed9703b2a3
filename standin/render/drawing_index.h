// What the chart and shape collections share: finding a drawing by the index a caller
// gives, and whether the sheet's protection keeps its drawings as they are.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <vector>

#include "placed_drawing.h"

// A drawing by 1-based position among `drawings` or by its name, ignoring case;
// DISP_E_BADINDEX when there is none.
HRESULT FindDrawing(const std::vector<std::shared_ptr<PlacedDrawing>>& drawings,
                    const VARIANT& index, std::shared_ptr<PlacedDrawing>& found);

// A sheet protected with its drawing objects refuses adding, pasting into and deleting
// them.
bool RefusesDrawingChanges(const Sheet& sheet);
