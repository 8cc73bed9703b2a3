// Pictures: a range exported to a picture file by way of a temporary chart, and a
// picture file put on a sheet. Neither checks or reports a failure.
#pragma once

#include "platform/text/heap_text.h"

// Copies a picture of the range (`appearance`, `format` as CopyPicture takes them),
// pastes it into a chart laid exactly over the range, has the chart export it to
// `path` and deletes the chart again, whatever failed before. The picture stays on
// the clipboard.
void ExportRangeAsPicture(int sheet, const HeapText& range, int appearance, int format,
                          const HeapText& path);

// AddPicture on the sheet's Shapes with the seven values passed through unchanged.
void InsertPicture(int sheet, const HeapText& path, int linkToFile, int saveWithDocument, int left,
                   int top, int width, int height);
