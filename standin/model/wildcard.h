// Texts against patterns with * (any run), ? (any one character) and ~ (takes the next
// character literally), as Find and AutoFilter criteria read them.
#pragma once

#include <string>

bool WildcardMatches(const std::wstring& pattern, const std::wstring& text, bool matchCase);
bool HasWildcards(const std::wstring& pattern);
