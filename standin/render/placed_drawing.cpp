/*
 * Manages the drawings that live in the sheet's drawings list, whose order is the z-order with the
 * last on top. Only entries that are PlacedDrawing count here; dynamic_pointer_cast filters out
 * any other SheetDrawing. Membership and removal match drawings by address.
 */
#include "placed_drawing.h"

#include <algorithm>
#include <cmath>

std::wstring PlacedDrawing::Name() const {
    return (kind == DrawingKind::Chart ? L"Chart " : L"Picture ") + std::to_wstring(id);
}

std::vector<std::shared_ptr<PlacedDrawing>> DrawingsOf(const Sheet& sheet) {
    std::vector<std::shared_ptr<PlacedDrawing>> drawings;
    // Entries of any other drawing type are skipped, and the order of the rest is kept.
    for (const auto& drawing : sheet.drawings)
        if (auto placed = std::dynamic_pointer_cast<PlacedDrawing>(drawing))
            drawings.push_back(std::move(placed));
    return drawings;
}

std::vector<std::shared_ptr<PlacedDrawing>> DrawingsOf(const Sheet& sheet, DrawingKind kind) {
    auto drawings = DrawingsOf(sheet);
    drawings.erase(std::remove_if(drawings.begin(), drawings.end(),
                                  [kind](const auto& drawing) { return drawing->kind != kind; }),
                   drawings.end());
    return drawings;
}

std::shared_ptr<PlacedDrawing> AddDrawing(Sheet& sheet, DrawingKind kind, double left, double top,
                                          double width, double height) {
    auto drawing = std::make_shared<PlacedDrawing>();
    drawing->kind = kind;
    // The new id is one above the highest id among placed drawings of both kinds, so after
    // "Picture 1" the next one is "Chart 2". Removing the highest-numbered drawing lets its number
    // be given out again.
    int lastId = 0;
    for (const auto& other : DrawingsOf(sheet))
        lastId = std::max(lastId, other->id);
    drawing->id = lastId + 1;
    drawing->left = left;
    drawing->top = top;
    drawing->width = width;
    drawing->height = height;
    // Appending puts the new drawing on top of the others.
    sheet.drawings.push_back(drawing);
    return drawing;
}

bool HoldsDrawing(const Sheet& sheet, const PlacedDrawing* drawing) {
    return std::any_of(sheet.drawings.begin(), sheet.drawings.end(),
                       [drawing](const auto& held) { return held.get() == drawing; });
}

// Every entry with this address is erased; an address the sheet does not hold changes nothing.
void RemoveDrawing(Sheet& sheet, const PlacedDrawing* drawing) {
    sheet.drawings.erase(
        std::remove_if(sheet.drawings.begin(), sheet.drawings.end(),
                       [drawing](const auto& held) { return held.get() == drawing; }),
        sheet.drawings.end());
}

bool IsAcceptablePlacement(double left, double top, double width, double height) {
    // The grid's full extent is about 16384 columns of 48 points and a million rows of
    // 13.5 points; 2e7 points covers both.
    constexpr double kLargest = 2e7;
    // isfinite rejects NaN and infinities. Zero is accepted.
    for (double value : {left, top, width, height})
        if (!std::isfinite(value) || value < 0 || value > kLargest)
            return false;
    return true;
}
