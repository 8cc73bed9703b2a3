// A picture or a chart lying on a sheet: what Shapes.AddPicture and ChartObjects.Add
// put into the sheet's drawings, and what the window and the pictures of ranges show.
// Drawings live in memory only; workbook files do not keep them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/sheet.h"
#include "picture.h"

enum class DrawingKind { Picture, Chart };

struct PlacedDrawing : SheetDrawing {
    DrawingKind kind = DrawingKind::Picture;
    int id = 0; // numbers the drawing's name within its sheet: "Picture 1", "Chart 2"
    double left = 0, top = 0, width = 0, height = 0; // points from the sheet's corner
    // A picture's bitmap; a chart's pasted picture, none until something is pasted.
    std::shared_ptr<const Picture> picture;

    std::wstring Name() const;
};

// The sheet's drawings in z-order, all of them or those of one kind.
std::vector<std::shared_ptr<PlacedDrawing>> DrawingsOf(const Sheet& sheet);
std::vector<std::shared_ptr<PlacedDrawing>> DrawingsOf(const Sheet& sheet, DrawingKind kind);

// Puts a new drawing on top of the others and numbers it.
std::shared_ptr<PlacedDrawing> AddDrawing(Sheet& sheet, DrawingKind kind, double left, double top,
                                          double width, double height);

// Whether the drawing is still on the sheet (a deleted one fails every call made on it).
bool HoldsDrawing(const Sheet& sheet, const PlacedDrawing* drawing);
void RemoveDrawing(Sheet& sheet, const PlacedDrawing* drawing);

// A position or size in points that a caller may ask for: finite, not negative, and
// not beyond what the sheet's grid can hold.
bool IsAcceptablePlacement(double left, double top, double width, double height);
