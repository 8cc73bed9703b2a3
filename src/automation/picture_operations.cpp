#include "automation/picture_operations.h"

#include <utility>

#include "automation/sheet_chain.h"
#include "platform/automation/automation_client.h"

void ExportRangeAsPicture(int sheet, const HeapText& range, int appearance, int format,
                          const HeapText& path) {
    ObjectCell pictured = SheetRange(sheet, "RANGE", range);
    ComCallVoid(pictured, "CopyPicture", {arg::Int(appearance), arg::Int(format)});

    ObjectCell sheetObject = SheetAt(sheet);
    ObjectCell chartObjects = ComCallObject(sheetObject, "ChartObjects");
    ReleaseObject(sheetObject);

    // The chart lies exactly over the range, so the picture keeps the range's size.
    const double left = ComGetNumber(pictured, "Left");
    const double top = ComGetNumber(pictured, "Top");
    const double width = ComGetNumber(pictured, "Width");
    const double height = ComGetNumber(pictured, "Height");
    ObjectCell chartObject = ComCallObject(
        chartObjects, "Add", {arg::Dbl(left), arg::Dbl(top), arg::Dbl(width), arg::Dbl(height)});
    ReleaseObject(chartObjects);

    CallAndRelease(ComGetObject(chartObject, "Chart"), "Paste");
    // Only the file name: the application picks the picture format from it.
    CallAndRelease(ComGetObject(chartObject, "Chart"), "Export", {arg::Text(path)});
    // The temporary chart goes whether or not the export worked.
    ComCallVoid(chartObject, "Delete");

    ReleaseObject(pictured);
    ReleaseObject(chartObject);
}

void InsertPicture(int sheet, const HeapText& path, int linkToFile, int saveWithDocument, int left,
                   int top, int width, int height) {
    ObjectCell shapes = ReadChild(SheetAt(sheet), "Shapes");
    // The shape that AddPicture makes is not kept.
    CallAndRelease(std::move(shapes), "AddPicture",
                   {arg::Text(path), arg::Int(linkToFile), arg::Int(saveWithDocument),
                    arg::Int(left), arg::Int(top), arg::Int(width), arg::Int(height)});
}
