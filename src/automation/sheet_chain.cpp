/*
 * Implements the chain steps. Each helper takes its object by value, makes one access on it and
 * then releases it, so a caller passing a temporary holds nothing afterwards. SheetAt, SheetCells
 * and SheetRange build on one another, each releasing the object it started from. TruncateToInt
 * turns the application's doubles into ints.
 */
#include "automation/sheet_chain.h"

#include <cmath>
#include <limits>

#include "automation/app_references.h"

ObjectCell ReadChild(ObjectCell parent, const char* member, ArgList args) {
    // The child is read before the parent goes, since the read needs the parent; the parent is
    // released even when that read fails.
    ObjectCell child = ComGetObject(parent, member, args);
    ReleaseObject(parent);
    return child;
}

VariantCell ReadChildVariant(ObjectCell parent, const char* member, ArgList args) {
    VariantCell child = ComGetVariant(parent, member, args);
    ReleaseObject(parent);
    return child;
}

void CallAndRelease(ObjectCell target, const char* method, ArgList args) {
    ComCallVoid(target, method, args);
    ReleaseObject(target);
}

void PutAndRelease(ObjectCell target, const char* property, const Arg& value) {
    ComPutProperty(target, property, value);
    ReleaseObject(target);
}

HeapText ReadTextAndRelease(ObjectCell target, const char* member, ArgList args) {
    HeapText text = ComGetText(target, member, args);
    ReleaseObject(target);
    return text;
}

double ReadNumberAndRelease(ObjectCell target, const char* member) {
    const double number = ComGetNumber(target, member);
    ReleaseObject(target);
    return number;
}

ObjectCell SheetAt(int sheet) {
    return ComGetObject(ActiveWorksheets, "Item", {arg::Int(sheet)});
}

ObjectCell SheetCells(int sheet) {
    return ReadChild(SheetAt(sheet), "Cells");
}

ObjectCell SheetRange(int sheet, const char* rangeMember, const HeapText& address) {
    return ReadChild(SheetCells(sheet), rangeMember, {arg::Text(address)});
}

VariantCell SheetRangeVariant(int sheet, const char* rangeMember, const HeapText& address) {
    return ReadChildVariant(SheetCells(sheet), rangeMember, {arg::Text(address)});
}

int TruncateToInt(double number) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (number <= static_cast<double>(Limits::min()))
        return Limits::min();
    // Within range the cast cuts toward zero: 10.9 gives 10 and -2.7 gives -2, while 3e9 has
    // already become INT_MAX above.
    return static_cast<int>(number);
}
