// What one cell holds: a value, the formula that gave it, and its format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class ValueKind { Empty, Number, Text, Boolean, Error };

struct CellValue {
    ValueKind kind = ValueKind::Empty;
    double number = 0;
    bool boolean = false;
    std::wstring text; // Text, and for Error the error's text ("#DIV/0!")

    static CellValue Number(double n) { return {ValueKind::Number, n, false, {}}; }
    static CellValue Text(std::wstring t) { return {ValueKind::Text, 0, false, std::move(t)}; }
    static CellValue Boolean(bool b) { return {ValueKind::Boolean, 0, b, {}}; }
    static CellValue Error(std::wstring t) { return {ValueKind::Error, 0, false, std::move(t)}; }
    bool IsEmpty() const { return kind == ValueKind::Empty; }
};
bool operator==(const CellValue& a, const CellValue& b);
inline bool operator!=(const CellValue& a, const CellValue& b) {
    return !(a == b);
}

// Horizontal alignment values of the object model.
constexpr int kAlignGeneral = 1;
constexpr int kAlignLeft = -4131;
constexpr int kAlignCenter = -4108;
constexpr int kAlignRight = -4152;
constexpr int kAlignJustify = -4130;
constexpr int kAlignDistributed = -4117;
bool IsHorizontalAlignment(int value);

constexpr std::uint32_t kNoFill = 16777215; // what Interior.Color reports without a fill

struct CellFormat {
    std::wstring fontName = L"宋体";
    double fontSize = 11;
    std::uint32_t fontColor = 0; // 0x00BBGGRR
    bool bold = false;
    std::optional<std::uint32_t> fill; // 0x00BBGGRR; none by default
    int horizontalAlignment = kAlignGeneral;
    std::wstring numberFormat = L"General";
    bool locked = true; // refused to writes while the sheet is protected
};
bool operator==(const CellFormat& a, const CellFormat& b);
inline bool operator!=(const CellFormat& a, const CellFormat& b) {
    return !(a == b);
}

struct Cell {
    CellValue value;      // for a formula cell: its cached result, empty when it has none
    std::wstring formula; // with its leading "="; empty for a constant
    CellFormat format;

    bool HasContent() const { return !value.IsEmpty() || !formula.empty(); }
    bool IsDefault() const { return !HasContent() && format == CellFormat{}; }
};
