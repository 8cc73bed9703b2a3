// Texts and numbers as the workbook parts spell them.
//
// Cell texts may hold characters XML 1.0 cannot carry (most control characters); the
// parts escape them as _xHHHH_, and a literal "_x" that would read as such an escape
// is itself escaped as _x005F_.
#pragma once

#include <string>
#include <string_view>

std::wstring DecodePartText(std::string_view utf8);
std::string EncodePartText(std::wstring_view text);

// The shortest decimal text that reads back as exactly `value` ("0.1", "1E+300" style
// exponents as "1e+300").
std::string NumberText(double value);
// A whole xsd:double text; false for anything else.
bool ParseNumber(std::string_view text, double& value);
// A whole decimal integer text within [low, high].
bool ParseInteger(std::string_view text, long long low, long long high, long long& value);
// xsd:boolean: "1", "true" -> true; "0", "false" -> false; anything else -> `otherwise`.
bool ParseBoolean(const std::string* text, bool otherwise);
