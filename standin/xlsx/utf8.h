// UTF-8 (the parts' encoding) <-> UTF-16 (the object model's). Ill-formed input
// never fails: bad bytes and lone surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);
