#include "pattern/regex_matcher.h"

#include <climits>
#include <cmath>

#include "platform/text/gbk_text.h"
#include "platform/text/text_search.h"
#include "system/com_library.h"

const char* RegexMatcher::RegExpProgId = "VBScript.RegExp";

namespace {

constexpr char QuotePlaceholder[] = "#引号";
constexpr int NotFoundPosition = -2;

// A count or an index read as a double, truncated toward zero.
int TruncateToInt(double value) {
    if (!(value > INT_MIN - 1.0))
        return value < 0 ? INT_MIN : 0; // also NaN
    if (!(value < INT_MAX + 1.0))
        return INT_MAX;
    return static_cast<int>(std::trunc(value));
}

// A collection's items are counted from 0; the matcher's callers count from 1.
Arg ItemIndex(int oneBased) {
    return arg::Dbl(static_cast<double>(oneBased) - 1);
}

// An automation bool read back comes as "-1" or "0" (or, from some objects,
// "True" or "False").
bool IsTrue(const VariantCell& value) {
    const HeapText text = VariantToText(value);
    return !text.empty() && text != "0" && !TextsEqual(text, "False", true);
}

// The byte offset in a GBK text of its character number `characters` (from 0), as
// an object that holds the text in UTF-16 counts them: one unit per GBK character,
// as code page 936 has nothing outside the basic plane.
size_t ByteOffsetOfCharacter(const HeapText& text, int characters) {
    size_t at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i)
        at += GbkCharLength(text, at);
    return at;
}

} // namespace

RegexMatcher::RegexMatcher()
    : RegExpRef(std::make_unique<ObjectCell>()), MatchesRef(std::make_unique<ObjectCell>()),
      SubjectVariant(std::make_unique<VariantCell>()) {
    AssignVariant(*SubjectVariant, arg::Int(0));
}

RegexMatcher::~RegexMatcher() = default;

void RegexMatcher::Init() {
    ComInitialize();
}

void RegexMatcher::Destroy() {
    ReleaseObject(*RegExpRef);
    ReleaseObject(*MatchesRef);
    ClearVariant(*SubjectVariant);
    ComUninitialize();
}

void RegexMatcher::Dispose() {
    Destroy();
    ReleaseObject(*RegExpRef);
    RegExpRef.reset();
    ReleaseObject(*MatchesRef);
    MatchesRef.reset();
    ClearVariant(*SubjectVariant);
    SubjectVariant.reset();
}

// Disposing of any matcher calls ComUninitialize once, a copy's too, but Init runs
// only for the matchers their user makes. So the copy counts its own ComInitialize
// here: every Dispose is then matched, and disposing of copies can never undo the
// initialisation the platform made for the GUI thread.
std::unique_ptr<RegexMatcher> RegexMatcher::Clone() {
    auto copy = std::make_unique<RegexMatcher>();
    AssignObject(*copy->RegExpRef, *RegExpRef);
    AssignObject(*copy->MatchesRef, *MatchesRef);
    CopyVariant(*copy->SubjectVariant, *SubjectVariant);
    ComInitialize();
    return copy;
}

bool RegexMatcher::Execute(const HeapText& pattern, const HeapText& subject,
                           std::optional<bool> caseSensitive, std::optional<bool> multiLine,
                           std::optional<bool> global, bool replaceQuotePlaceholders) {
    const bool ignoreCase = !caseSensitive.value_or(false);
    ReleaseObject(*RegExpRef);
    ReleaseObject(*MatchesRef);
    ComCreateObject(*RegExpRef, RegExpProgId);
    ComPutProperty(*RegExpRef, "IgnoreCase", arg::Bool(ignoreCase));
    ComPutProperty(*RegExpRef, "Multiline", arg::Bool(multiLine.value_or(true)));
    ComPutProperty(*RegExpRef, "Global", arg::Bool(global.value_or(true)));
    const HeapText prepared =
        replaceQuotePlaceholders ? ReplaceInText(pattern, QuotePlaceholder, "\"", true) : pattern;
    ComPutProperty(*RegExpRef, "Pattern", arg::Text(prepared));
    AssignVariant(*SubjectVariant, arg::Text(subject));
    auto matches = std::make_unique<ObjectCell>(
        ComCallObject(*RegExpRef, "Execute", {arg::Var(*SubjectVariant)}));
    ReleaseObject(*MatchesRef);
    MatchesRef = std::move(matches);
    return !IsObjectEmpty(*MatchesRef);
}

void RegexMatcher::Noop() {}

HeapText RegexMatcher::GetPattern() {
    if (IsObjectEmpty(*RegExpRef))
        return {};
    return ComGetText(*RegExpRef, "Pattern");
}

HeapText RegexMatcher::ReplaceAll(const HeapText& replacement) {
    VariantCell with;
    AssignVariant(with, arg::Text(replacement));
    HeapText replaced =
        ComCallText(*RegExpRef, "Replace", {arg::Var(*SubjectVariant), arg::Var(with)});
    ClearVariant(with);
    return replaced;
}

int RegexMatcher::GetMatchCount() {
    return TruncateToInt(ComGetNumber(*MatchesRef, "Count"));
}

// FirstIndex counts characters of the subject as the object holds it; the position
// callers want is a byte offset in the GBK subject. The search for the found text
// starts at the byte where that character begins and steps by characters, treating
// case as the pattern did.
int RegexMatcher::PositionInSubject(const HeapText& found, const ObjectCell& match) {
    const HeapText subject = VariantToText(*SubjectVariant);
    const int firstIndex = TruncateToInt(ComGetNumber(match, "FirstIndex"));
    VariantCell ignoreCase = ComGetVariant(*RegExpRef, "IgnoreCase");
    const bool ignoringCase = IsTrue(ignoreCase);
    ClearVariant(ignoreCase);
    const size_t start = ByteOffsetOfCharacter(subject, firstIndex < 0 ? 0 : firstIndex);
    const int p = FindTextPosition(subject, found, static_cast<int>(start) + 1, ignoringCase);
    return p == -1 ? NotFoundPosition : p - 1;
}

HeapText RegexMatcher::GetMatch(int n, int* position) {
    ObjectCell match = ComGetObject(*MatchesRef, "Item", {ItemIndex(n)});
    VariantCell value = ComGetVariant(match, "Value");
    const HeapText text = VariantToText(value);
    ClearVariant(value);
    // No match n: no position, rather than the start of the search.
    if (position != nullptr)
        *position = IsObjectEmpty(match) ? NotFoundPosition : PositionInSubject(text, match);
    ReleaseObject(match);
    return text;
}

HeapText RegexMatcher::GetSubMatch(int n, int k, int* position) {
    ObjectCell match = ComGetObject(*MatchesRef, "Item", {ItemIndex(n)});
    ObjectCell subMatches = ComGetObject(match, "SubMatches");
    VariantCell value = ComGetVariant(subMatches, "Item", {ItemIndex(k)});
    const HeapText text = VariantToText(value);
    // A failed read (no match n, no sub-match k) and a group that took no part both
    // leave the value empty: neither has a place in the subject. A group that took
    // part with no characters holds the empty string, found where its match begins.
    const bool missing = IsVariantEmpty(value);
    ClearVariant(value);
    if (position != nullptr)
        *position = missing ? NotFoundPosition : PositionInSubject(text, match);
    ReleaseObject(match);
    ReleaseObject(subMatches);
    return text;
}

int RegexMatcher::GetSubMatchCount() {
    ObjectCell first = ComGetObject(*MatchesRef, "Item", {arg::Int(0)});
    ObjectCell subMatches = ComGetObject(first, "SubMatches");
    ReleaseObject(first);
    const int count = TruncateToInt(ComGetNumber(subMatches, "Count"));
    ReleaseObject(subMatches);
    return count;
}
