/*
 * Matches wildcard patterns against text. The pattern is first turned into tokens: '*' for any
 * run, '?' for one character, and '~' to make the next character literal. A single greedy scan
 * then decides the match, backtracking only to the last '*'. Without matchCase, both the literal
 * tokens and the text are lowered with towlower.
 */
#include "model/wildcard.h"

#include <cwctype>
#include <vector>

namespace {

struct Token {
    enum Kind { Literal, One, Any } kind;
    wchar_t ch;
};

std::vector<Token> Tokens(const std::wstring& pattern, bool matchCase) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        wchar_t ch = pattern[i];
        // A '~' at the very end has nothing to escape and falls through to the literal branch as
        // '~' itself.
        if (ch == L'~' && i + 1 < pattern.size()) {
            wchar_t next = pattern[++i];
            tokens.push_back(
                {Token::Literal, matchCase ? next : static_cast<wchar_t>(std::towlower(next))});
        } else if (ch == L'*') {
            tokens.push_back({Token::Any, 0});
        } else if (ch == L'?') {
            tokens.push_back({Token::One, 0});
        } else {
            tokens.push_back(
                {Token::Literal, matchCase ? ch : static_cast<wchar_t>(std::towlower(ch))});
        }
    }
    return tokens;
}

} // namespace

bool WildcardMatches(const std::wstring& pattern, const std::wstring& raw, bool matchCase) {
    std::vector<Token> tokens = Tokens(pattern, matchCase);
    std::wstring text = raw;
    if (!matchCase)
        for (wchar_t& ch : text)
            ch = static_cast<wchar_t>(std::towlower(ch));
    // Greedy matching with one backtrack point for the last "*": linear enough for cells.
    std::size_t t = 0, p = 0, star = std::wstring::npos, mark = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Any) {
            star = p++;
            mark = t;
        } else if (p < tokens.size() && (tokens[p].kind == Token::One || tokens[p].ch == text[t])) {
            ++p;
            ++t;
        } else if (star != std::wstring::npos) {
            // The star takes one more character. Example: "*b" against "abb" first matches the
            // middle 'b', fails at the end, then widens the star and matches the last 'b'.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars can match nothing, so they are skipped before checking that all tokens were
    // used.
    while (p < tokens.size() && tokens[p].kind == Token::Any)
        ++p;
    return p == tokens.size();
}

bool HasWildcards(const std::wstring& pattern) {
    return pattern.find_first_of(L"*?~") != std::wstring::npos;
}
