// Steps that several click handlers share, so that each handler still reads like its
// row: read the boxes, convert, call one operation, show the answer.
#pragma once

#include "platform/text/heap_text.h"

// The sheet most handlers work on: the integer in the index box, full-width digits
// included; a box without digits gives 0, which selects no sheet.
int ReadSheetIndexBox();

// The integer in an edit box, made the same way.
int ReadIntegerBox(const char* unit);

// The 1-based position of the sheet whose name is exactly `name` (byte for byte, case
// included), adding such a sheet first when none has that name. The new sheet stays
// where the application's Add puts it. The position is taken by name in every case,
// so a sheet the application refused to name gives 0.
int FindOrAddSheetNamed(const char* name);
