/*
 * Paints a sheet snapshot with GDI, either as a bare cell area for pictures or as a view with
 * column letters and row numbers. AreaLayout converts the snapshot's point sizes into pixel edges
 * once. Every drawing step asks it for positions, so fills, texts and pictures land on the same
 * pixels as the grid lines. PaintLayout fixes the layering: white ground, grid lines, cell fills,
 * merged areas, then texts and pictures, each layer covering the one before. A FontCache lives for
 * one PaintLayout call, so each font is created once per painting.
 */
#include "grid_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

constexpr COLORREF kGridColor = RGB(212, 212, 212);
constexpr COLORREF kHeaderFill = RGB(240, 240, 240);
constexpr COLORREF kHeaderLine = RGB(190, 190, 190);
constexpr COLORREF kHeaderText = RGB(60, 60, 60);
constexpr COLORREF kChartFrame = RGB(134, 134, 134);
// Pixels kept clear on each side of a cell's text. TextWidth adds it twice, so overflowing text
// keeps the same margin.
constexpr int kTextPadding = 2;

// Drops the top byte of a stored colour, keeping only the three colour bytes GDI reads.
COLORREF ColorRef(std::uint32_t color) {
    return static_cast<COLORREF>(color & 0x00FFFFFF);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // An empty or inverted rectangle returns before any brush is made.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
    UniqueBrush brush(CreateSolidBrush(color));
    FrameRect(dc, &rect, brush.get());
}

// The fonts of one painting, each made once.
class FontCache {
  public:
    HFONT Get(const CellLook& look) {
        const auto key = std::make_tuple(look.fontName, look.fontSize, look.bold);
        auto found = fonts_.find(key);
        if (found != fonts_.end())
            return found->second.get();
        // The size is clamped to 1–409 points and the height kept at least 1 pixel. A negative
        // height asks GDI for that character height, so 11 pt gives -15.
        const int height = -std::max(1, PixelsFromPoints(std::clamp(look.fontSize, 1.0, 409.0)));
        // The face name is cut to LF_FACESIZE - 1 characters, leaving room for the terminator in
        // LOGFONT's fixed buffer.
        HFONT font = CreateFontW(height, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                 FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 look.fontName.substr(0, LF_FACESIZE - 1).c_str());
        // The map owns every font it made, and all of them are deleted when the cache goes out of
        // scope at the end of the painting.
        return fonts_.emplace(key, UniqueFont(font)).first->second.get();
    }

  private:
    std::map<std::tuple<std::wstring, double, bool>, UniqueFont> fonts_;
};

// Pixel positions of an area's column and row edges. Edges come from the points
// position of each edge, so rounding never adds up along a row.
class AreaLayout {
  public:
    AreaLayout(const SheetSnapshot& snapshot, const SnapshotArea& area, POINT origin)
        : snapshot_(snapshot), area_(area), origin_(origin),
          leftPoints_(snapshot.ColumnLeft(area.firstColumn)),
          topPoints_(snapshot.RowTop(area.firstRow)) {
        // Walks one edge past the last column, so columnEdges_ holds each column's left edge plus
        // the right edge of the last column. Rows work the same way below.
        double x = leftPoints_;
        for (int column = area.firstColumn; column <= area.lastColumn + 1; ++column) {
            // Each edge is rounded from the running total in points. Three 10 pt columns give
            // edges 0, 13, 27 and 40 px, where rounding each width to 13 px would end at 39.
            columnEdges_.push_back(origin.x + PixelsFromPoints(x - leftPoints_));
            x += snapshot.ColumnWidth(column);
        }
        double y = topPoints_;
        for (int row = area.firstRow; row <= area.lastRow + 1; ++row) {
            rowEdges_.push_back(origin.y + PixelsFromPoints(y - topPoints_));
            y += snapshot.RowHeight(row);
        }
    }

    const SnapshotArea& Area() const { return area_; }

    // Left edge of a column, right edge of the one before it; any column of the sheet.
    int X(int column) const {
        // Inside the area and at its closing edge, the stored edge is used. Outside, the offset is
        // computed from the snapshot and may be negative, for merges reaching past the area.
        if (column >= area_.firstColumn && column <= area_.lastColumn + 1)
            return columnEdges_[column - area_.firstColumn];
        return origin_.x + PixelsFromPoints(snapshot_.ColumnLeft(column) - leftPoints_);
    }
    int Y(int row) const {
        if (row >= area_.firstRow && row <= area_.lastRow + 1)
            return rowEdges_[row - area_.firstRow];
        return origin_.y + PixelsFromPoints(snapshot_.RowTop(row) - topPoints_);
    }

    RECT Bounds() const { return {X(area_.firstColumn), Y(area_.firstRow), Right(), Bottom()}; }
    int Right() const { return columnEdges_.back(); }
    int Bottom() const { return rowEdges_.back(); }

    // Inside the grid lines: a cell's lines are its left and top edges, and the area's
    // closing lines lie on its last pixel column and row.
    RECT Interior(const SnapshotArea& cells) const {
        // The +1 skips the cell's own left and top grid line. The right and bottom stop where the
        // next cell's line begins.
        RECT interior{X(cells.firstColumn) + 1, Y(cells.firstRow) + 1, X(cells.lastColumn + 1),
                      Y(cells.lastRow + 1)};
        // A cell at the area's end stops one pixel short, leaving room for the closing line. A
        // merge reaching beyond the area is cut the same way.
        interior.right = std::min<LONG>(interior.right, Right() - 1);
        interior.bottom = std::min<LONG>(interior.bottom, Bottom() - 1);
        return interior;
    }

    RECT PointsRect(double left, double top, double width, double height) const {
        // A drawing's width and height are rounded separately from its position, so its far edge
        // can differ by one pixel from a grid edge at the same point offset.
        const int x = origin_.x + PixelsFromPoints(left - leftPoints_);
        const int y = origin_.y + PixelsFromPoints(top - topPoints_);
        return {x, y, x + PixelsFromPoints(width), y + PixelsFromPoints(height)};
    }

  private:
    // The layout keeps a reference, so it must not outlive the snapshot it was built from.
    const SheetSnapshot& snapshot_;
    SnapshotArea area_;
    POINT origin_;
    double leftPoints_, topPoints_;
    std::vector<int> columnEdges_, rowEdges_;
};

template <typename Visit>
void ForEachCellIn(const SheetSnapshot& snapshot, const SnapshotArea& area, Visit visit) {
    // Cells are ordered by (row, column). The range from (firstRow, 0) up to (lastRow + 1, 0)
    // therefore holds every cell of the area's rows, and columns outside the area are filtered one
    // by one.
    const auto end = snapshot.cells.lower_bound({area.lastRow + 1, 0});
    for (auto it = snapshot.cells.lower_bound({area.firstRow, 0}); it != end; ++it) {
        const int row = it->first.first, column = it->first.second;
        if (column >= area.firstColumn && column <= area.lastColumn)
            visit(row, column, it->second);
    }
}

// A cell counts as empty when it has no entry or no display text and is not part of a merge. Only
// such cells let text overflow into them.
bool IsEmptyCell(const SheetSnapshot& snapshot, int row, int column) {
    const SnapshotCell* cell = snapshot.CellAt(row, column);
    return (!cell || cell->display.text.empty()) && !snapshot.MergeAt(row, column);
}

// Each column gets a one-pixel line on its left edge and each row one on its top edge. The right
// and bottom closing lines are left to DrawClosingLines.
void DrawGridLines(HDC dc, const AreaLayout& layout) {
    const RECT bounds = layout.Bounds();
    const SnapshotArea& area = layout.Area();
    for (int column = area.firstColumn; column <= area.lastColumn; ++column)
        FillSolid(dc, {layout.X(column), bounds.top, layout.X(column) + 1, bounds.bottom},
                  kGridColor);
    // A zero-height (hidden) row starts on the same pixel as the next row, so it draws no line of
    // its own.
    for (int row = area.firstRow; row <= area.lastRow; ++row)
        if (layout.Y(row + 1) > layout.Y(row))
            FillSolid(dc, {bounds.left, layout.Y(row), bounds.right, layout.Y(row) + 1},
                      kGridColor);
}

// These lines lie on the area's last pixel column and row, inside Bounds, which Interior keeps
// fills from covering.
void DrawClosingLines(HDC dc, const AreaLayout& layout) {
    const RECT bounds = layout.Bounds();
    FillSolid(dc, {bounds.right - 1, bounds.top, bounds.right, bounds.bottom}, kGridColor);
    FillSolid(dc, {bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom}, kGridColor);
}

void DrawFills(HDC dc, const SheetSnapshot& snapshot, const AreaLayout& layout) {
    ForEachCellIn(snapshot, layout.Area(), [&](int row, int column, const SnapshotCell& cell) {
        // Merged cells are skipped here, because DrawMergeBackgrounds paints each merge as one.
        if (cell.look.fillColor && !snapshot.MergeAt(row, column))
            FillSolid(dc, layout.Interior({row, column, row, column}),
                      ColorRef(*cell.look.fillColor));
    });
}

// A merged area is one cell: its inner grid lines go, and its top-left cell's fill
// covers all of it.
void DrawMergeBackgrounds(HDC dc, const SheetSnapshot& snapshot, const AreaLayout& layout) {
    for (const auto& merge : snapshot.merges) {
        if (!merge.Intersects(layout.Area()))
            continue;
        const SnapshotCell* anchor = snapshot.CellAt(merge.firstRow, merge.firstColumn);
        const COLORREF fill = anchor && anchor->look.fillColor ? ColorRef(*anchor->look.fillColor)
                                                               : RGB(255, 255, 255);
        // Filling the merge's whole interior after the grid lines is what erases its inner lines.
        // That is why an anchor with no fill still paints white.
        FillSolid(dc, layout.Interior(merge), fill);
    }
}

// Justify and distributed have no single-line form here, so they fall back to left and centre.
UINT HorizontalFlag(const SnapshotCell& cell) {
    switch (cell.look.horizontalAlignment) {
    case kAlignmentLeft:
    case kAlignmentJustify:
        return DT_LEFT;
    case kAlignmentCenter:
    case kAlignmentDistributed:
        return DT_CENTER;
    case kAlignmentRight:
        return DT_RIGHT;
    default: // General: numbers to the right, texts to the left, the rest centred
        switch (cell.kind) {
        case CellValueKind::Number:
            return DT_RIGHT;
        case CellValueKind::Logical:
        case CellValueKind::Error:
            return DT_CENTER;
        default:
            return DT_LEFT;
        }
    }
}

int ExtentOf(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool FitsWidth(HDC dc, const std::wstring& text, int width) {
    return ExtentOf(dc, text) <= width;
}

// As many whole '#' as fit, and at least one: a 40 px box with a 7 px '#' gets 5.
std::wstring HashesFor(HDC dc, int width) {
    const int one = std::max(1, ExtentOf(dc, L"#"));
    return std::wstring(static_cast<size_t>(std::max(1, width / one)), L'#');
}

void DrawCellText(HDC dc, FontCache& fonts, const SnapshotCell& cell, RECT box, const RECT& clip) {
    RECT visible;
    // A box wholly outside the area's bounds draws nothing.
    if (!IntersectRect(&visible, &box, &clip))
        return;
    // The saved DC restores the clip region, text colour and background mode on return. The font
    // selection, made later, is undone first.
    ScopedSavedDc saved(dc);
    // DT_NOCLIP below leaves all cutting to this region, so text stops at both the box and the
    // area's bounds.
    IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    ScopedSelection font(dc, fonts.Get(cell.look));
    SetTextColor(dc, ColorRef(cell.look.fontColor));
    SetBkMode(dc, TRANSPARENT);
    InflateRect(&box, -kTextPadding, 0);
    const UINT common = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
    const std::wstring& text = cell.display.text;
    // Measured against the padded box, with the cell's own font already selected.
    if (cell.kind == CellValueKind::Number && !FitsWidth(dc, text, box.right - box.left)) {
        // A number is never shown cut off, which would misread it: the cell fills with
        // '#' instead, as wide as it is.
        const std::wstring hashes = HashesFor(dc, box.right - box.left);
        DrawTextW(dc, hashes.c_str(), static_cast<int>(hashes.size()), &box, common | DT_LEFT);
        return;
    }
    // A text with a fill point is split at fillAt. The part before it is drawn against the left
    // edge and the rest against the right edge, with the gap between left blank.
    if (cell.display.HasFill()) {
        const std::wstring before = text.substr(0, cell.display.fillAt);
        const std::wstring after = text.substr(cell.display.fillAt);
        DrawTextW(dc, before.c_str(), static_cast<int>(before.size()), &box, common | DT_LEFT);
        DrawTextW(dc, after.c_str(), static_cast<int>(after.size()), &box, common | DT_RIGHT);
        return;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, common | HorizontalFlag(cell));
}

// The pixel width of the text in the cell's font, plus both paddings, so it compares directly with
// an Interior width.
int TextWidth(HDC dc, FontCache& fonts, const SnapshotCell& cell) {
    ScopedSelection font(dc, fonts.Get(cell.look));
    SIZE size{};
    GetTextExtentPoint32W(dc, cell.display.text.c_str(), static_cast<int>(cell.display.text.size()),
                          &size);
    return size.cx + 2 * kTextPadding;
}

// A left-aligned text wider than its cell runs on over the empty cells to its right,
// hiding the grid lines it crosses.
RECT OverflowBox(HDC dc, FontCache& fonts, const SheetSnapshot& snapshot, const AreaLayout& layout,
                 int row, int column, const SnapshotCell& cell) {
    RECT box = layout.Interior({row, column, row, column});
    // Only left-aligned text with no fill point overflows. Justified text counts as left-aligned,
    // and numbers, logicals and errors never overflow.
    if (cell.kind != CellValueKind::Text || HorizontalFlag(cell) != DT_LEFT ||
        cell.display.HasFill())
        return box;
    const int needed = TextWidth(dc, fonts, cell);
    int next = column + 1;
    // Stops once the box is wide enough, at the area's last column, or at the first non-empty or
    // merged cell. Text needing 104 px in 60 px cells starts with a 59 px box, takes one neighbour
    // to reach 119 px, and stops.
    while (box.right - box.left < needed && next <= layout.Area().lastColumn &&
           IsEmptyCell(snapshot, row, next)) {
        const SnapshotCell* neighbour = snapshot.CellAt(row, next);
        const COLORREF under = neighbour && neighbour->look.fillColor
                                   ? ColorRef(*neighbour->look.fillColor)
                                   : RGB(255, 255, 255);
        // Paints over the neighbour's left grid line in the colour beneath it, so the text runs
        // across unbroken.
        FillSolid(dc, {layout.X(next), box.top, layout.X(next) + 1, box.bottom}, under);
        box.right = layout.Interior({row, next, row, next}).right;
        ++next;
    }
    return box;
}

void DrawTexts(HDC dc, FontCache& fonts, const SheetSnapshot& snapshot, const AreaLayout& layout) {
    // Each text is clipped to the area's bounds, so overflow and merges past the last column are
    // cut at its edge.
    const RECT clip = layout.Bounds();
    ForEachCellIn(snapshot, layout.Area(), [&](int row, int column, const SnapshotCell& cell) {
        if (cell.display.text.empty() || snapshot.MergeAt(row, column))
            return;
        if (layout.Y(row + 1) <= layout.Y(row))
            return; // a hidden row
        DrawCellText(dc, fonts, cell, OverflowBox(dc, fonts, snapshot, layout, row, column, cell),
                     clip);
    });
    // Merge texts use the anchor's look and alignment across the whole merged interior, even when
    // the anchor lies above or left of the area.
    for (const auto& merge : snapshot.merges) {
        if (!merge.Intersects(layout.Area()))
            continue;
        const SnapshotCell* anchor = snapshot.CellAt(merge.firstRow, merge.firstColumn);
        if (anchor && !anchor->display.text.empty())
            DrawCellText(dc, fonts, *anchor, layout.Interior(merge), clip);
    }
}

void DrawPictures(HDC dc, const SheetSnapshot& snapshot, const AreaLayout& layout) {
    const RECT clip = layout.Bounds();
    ScopedSavedDc saved(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    // Pictures are drawn in snapshot order, so later ones cover earlier ones. All are clipped to
    // the area.
    for (const auto& placed : snapshot.pictures) {
        const RECT target = layout.PointsRect(placed.left, placed.top, placed.width, placed.height);
        RECT visible;
        if (!IntersectRect(&visible, &target, &clip))
            continue;
        // A framed drawing gets a white ground under its picture, so one with no picture still
        // shows as a white box. Its frame is drawn last, over the picture's edge.
        if (placed.framed)
            FillSolid(dc, target, RGB(255, 255, 255));
        if (placed.picture)
            DrawPictureInto(dc, *placed.picture, target);
        if (placed.framed)
            FrameSolid(dc, target, kChartFrame);
    }
}

void PaintLayout(HDC dc, const SheetSnapshot& snapshot, const AreaLayout& layout, bool closed) {
    FontCache fonts;
    FillSolid(dc, layout.Bounds(), RGB(255, 255, 255));
    DrawGridLines(dc, layout);
    DrawFills(dc, snapshot, layout);
    DrawMergeBackgrounds(dc, snapshot, layout);
    // An area painted on its own closes its grid on the right and bottom. The sheet view leaves it
    // open where the view ends.
    if (closed)
        DrawClosingLines(dc, layout);
    // Texts come after every fill and line, so no background covers them. Pictures come last and
    // lie over the texts.
    DrawTexts(dc, fonts, snapshot, layout);
    DrawPictures(dc, snapshot, layout);
}

// Created on the first call and kept for the program's lifetime, shared by every painting. The
// height of -12 asks for a 12 px character height.
HFONT HeaderFont() {
    static UniqueFont font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
    return font.get();
}

// The right and bottom lines sit on the box's own last pixel, so neighbouring boxes never double a
// line.
void DrawHeaderBox(HDC dc, RECT box, const std::wstring& label) {
    FillSolid(dc, box, kHeaderFill);
    FillSolid(dc, {box.right - 1, box.top, box.right, box.bottom}, kHeaderLine);
    FillSolid(dc, {box.left, box.bottom - 1, box.right, box.bottom}, kHeaderLine);
    ScopedSelection font(dc, HeaderFont());
    SetTextColor(dc, kHeaderText);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &box,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

void DrawHeaders(HDC dc, const AreaLayout& layout, const RECT& bounds) {
    const SnapshotArea& area = layout.Area();
    for (int column = area.firstColumn; column <= area.lastColumn; ++column)
        DrawHeaderBox(
            dc,
            {layout.X(column), bounds.top, layout.X(column + 1), bounds.top + kColumnHeaderHeight},
            ColumnHeading(column));
    // Hidden rows get no header box, matching the grid lines they lack.
    for (int row = area.firstRow; row <= area.lastRow; ++row)
        if (layout.Y(row + 1) > layout.Y(row))
            DrawHeaderBox(
                dc, {bounds.left, layout.Y(row), bounds.left + kRowHeaderWidth, layout.Y(row + 1)},
                std::to_wstring(row));
    // The blank corner fills the square above the row numbers and left of the column letters.
    DrawHeaderBox(
        dc,
        {bounds.left, bounds.top, bounds.left + kRowHeaderWidth, bounds.top + kColumnHeaderHeight},
        L"");
}

} // namespace

// Converts at 4/3 pixel per point (96 pixels to 72 points), rounding to nearest: 9 pt gives 12 px
// and 10 pt gives 13 px.
int PixelsFromPoints(double points) {
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

// Letters with no zero digit, built from the right. For 28, (27 % 26) gives 'B' and 27 / 26 leaves
// 1, which gives 'A', so 28 is "AB". For 26 the result is "Z". Zero or a negative column gives an
// empty string.
std::wstring ColumnHeading(int column) {
    std::wstring letters;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

// Widths are measured in points as a whole and rounded once, the same way AreaLayout rounds its
// last edge from the origin.
SIZE AreaPixelSize(const SheetSnapshot& snapshot, const SnapshotArea& area) {
    const double width =
        snapshot.ColumnLeft(area.lastColumn + 1) - snapshot.ColumnLeft(area.firstColumn);
    const double height = snapshot.RowTop(area.lastRow + 1) - snapshot.RowTop(area.firstRow);
    return {PixelsFromPoints(width), PixelsFromPoints(height)};
}

void PaintArea(HDC dc, const SheetSnapshot& snapshot, const SnapshotArea& area, POINT origin) {
    ScopedSavedDc saved(dc);
    const AreaLayout layout(snapshot, area, origin);
    const RECT bounds = layout.Bounds();
    // The clip keeps overflowing text and pictures inside the area. The saved DC removes the clip
    // again on return.
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    PaintLayout(dc, snapshot, layout, true);
}

Picture PictureOfArea(const SheetSnapshot& snapshot, const SnapshotArea& area) {
    const SIZE size = AreaPixelSize(snapshot, area);
    // The picture is exactly the area's pixel size, and the area is painted from its top-left
    // corner at (0,0).
    return DrawPicture(size.cx, size.cy, [&](HDC dc) {
        PaintArea(dc, snapshot, area, POINT{0, 0});
    });
}

// Grows from the origin until the columns and rows cover the space. For 300 px of cell room (225
// pt) and 48 pt columns, the running widths are 48, 96, 144, 192 and 240, so five columns are
// taken and the last one shows only in part.
SnapshotArea VisibleArea(const SheetSnapshot& snapshot, const RECT& bounds,
                         const SheetViewOrigin& origin) {
    SnapshotArea area{origin.firstRow, origin.firstColumn, origin.firstRow, origin.firstColumn};
    // Pixel room, less the headers and never below zero, is turned back into points by multiplying
    // by 0.75, the inverse of PixelsFromPoints.
    const double wide = std::max<LONG>(0, bounds.right - bounds.left - kRowHeaderWidth) * 0.75;
    const double high = std::max<LONG>(0, bounds.bottom - bounds.top - kColumnHeaderHeight) * 0.75;
    // The first row and column are counted before any test, so the area always holds at least one
    // of each, even with no room.
    double x = snapshot.ColumnWidth(area.lastColumn);
    while (x < wide && area.lastColumn < kLastSnapshotColumn)
        x += snapshot.ColumnWidth(++area.lastColumn);
    double y = snapshot.RowHeight(area.lastRow);
    while (y < high && area.lastRow < kLastSnapshotRow)
        y += snapshot.RowHeight(++area.lastRow);
    return area;
}

void PaintSheetView(HDC dc, const SheetSnapshot& snapshot, const RECT& bounds,
                    const SheetViewOrigin& origin) {
    ScopedSavedDc saved(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    const SnapshotArea area = VisibleArea(snapshot, bounds, origin);
    // Cells start just right of the row numbers and just below the column letters.
    const AreaLayout layout(snapshot, area,
                            POINT{bounds.left + kRowHeaderWidth, bounds.top + kColumnHeaderHeight});
    FillSolid(dc, bounds, RGB(255, 255, 255));
    {
        // This inner clip keeps cell painting, including overflow and pictures, out of the header
        // strips. The headers are drawn after it is lifted.
        ScopedSavedDc cells(dc);
        IntersectClipRect(dc, bounds.left + kRowHeaderWidth, bounds.top + kColumnHeaderHeight,
                          bounds.right, bounds.bottom);
        PaintLayout(dc, snapshot, layout, false);
    }
    DrawHeaders(dc, layout, bounds);
}
