/*
 * Equality for cell values and formats, and a check that an integer is one of the six horizontal
 * alignment constants. Value equality compares only the field its kind uses, so leftover data in
 * unused fields does not matter.
 */
#include "model/cell.h"

bool operator==(const CellValue& a, const CellValue& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case ValueKind::Empty:
        return true;
    case ValueKind::Number:
        return a.number == b.number;
    case ValueKind::Boolean:
        return a.boolean == b.boolean;
    case ValueKind::Text:
    case ValueKind::Error:
        return a.text == b.text;
    }
    // Reached only when kind holds a value outside the enum.
    return false;
}

bool operator==(const CellFormat& a, const CellFormat& b) {
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.fontColor == b.fontColor &&
           a.bold == b.bold && a.fill == b.fill && a.horizontalAlignment == b.horizontalAlignment &&
           a.numberFormat == b.numberFormat && a.locked == b.locked;
}

bool IsHorizontalAlignment(int value) {
    switch (value) {
    case kAlignGeneral:
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight:
    case kAlignJustify:
    case kAlignDistributed:
        return true;
    default:
        return false;
    }
}
