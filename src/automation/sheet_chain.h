// The steps that nearly every sheet operation begins with: the sheet at a position of
// ActiveWorksheets, its Cells, and a range of those cells. Each step obtains the next
// object before it lets go of the one it came from, so a chain holds at most two
// objects at a time and nothing outlives the operation that walked it.
#pragma once

#include "platform/automation/automation_client.h"

// Reads `member` of `parent` as an object, then releases the parent.
ObjectCell ReadChild(ObjectCell parent, const char* member, ArgList args = {});
// Reads `member` of `parent` as a variant, then releases the parent.
VariantCell ReadChildVariant(ObjectCell parent, const char* member, ArgList args = {});

// The last step of a chain on `target`, which is released afterwards: a method
// call whose result is dropped, a property write, or a read as text or number.
void CallAndRelease(ObjectCell target, const char* method, ArgList args = {});
void PutAndRelease(ObjectCell target, const char* property, const Arg& value);
HeapText ReadTextAndRelease(ObjectCell target, const char* member, ArgList args = {});
double ReadNumberAndRelease(ObjectCell target, const char* member);

// Item(sheet) of ActiveWorksheets: the sheet at that 1-based position, unchecked.
ObjectCell SheetAt(int sheet);
// Cells of the sheet at that position; the sheet is released.
ObjectCell SheetCells(int sheet);
// `rangeMember`(address) of the sheet's Cells, as an object or as a variant. The
// member name goes out as given: some operations spell it "RANGE", others "Range".
ObjectCell SheetRange(int sheet, const char* rangeMember, const HeapText& address);
VariantCell SheetRangeVariant(int sheet, const char* rangeMember, const HeapText& address);

// The application hands every count, size and colour back as a double; the workbench
// works with whole numbers, cut toward zero. Casting a NaN or an out-of-range double to int is
// undefined in C++, so those saturate (and a NaN, which is no number, counts as 0).
int TruncateToInt(double number);
