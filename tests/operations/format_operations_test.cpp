// The format operations against the stand-in in its own process: the calls each one
// makes, and the format the range holds afterwards.
#include "standin_session.h"

#include "automation/format_operations.h"

namespace {

// Expected log for reaching A1 on sheet 1 through the "Range" member and then getting the named
// sub-object. It is used with "Font" and also with "Interior", so the background-colour cases
// share the font cases' chain.
std::vector<std::string> FontChain(const char* object) {
    return Calls({RangeChainCalls(1, "Range", "A1"), {std::string("get ") + object + "()"}});
}

// The same chain to A1 with the member spelled "RANGE", as the alignment and number-format
// operations log it, and with no sub-object get after it.
std::vector<std::string> UpperChain() {
    return RangeChainCalls(1, "RANGE", "A1");
}

// Writes a value straight to A1's font (a size of 10.5 the operations cannot set).
std::function<void(StandinSession&)> FontHas(const char* member, double value) {
    // The member pointer and the value are copied into the closure, so each member must outlive
    // the case; the string literals passed here do. The write goes through the session's own COM
    // helpers, not through an operation, so it can store a fractional size that SetFontSize, with
    // its integer argument, cannot.
    return [member, value](StandinSession& s) {
        ObjectCell range = ComGetObject(s.Sheet(1), "Range", {arg::Text("A1")});
        ObjectCell font = ComGetObject(range, "Font");
        EXPECT_TRUE(ComPutProperty(font, member, arg::Dbl(value)));
        // Each object obtained above is released once, the inner font before the range it came
        // from.
        ReleaseObject(font);
        ReleaseObject(range);
    };
}

// Builds a check that reads a member of A1 as text and compares it with the expected text. With a
// sub-object name such as "Font" it reads from that object; with nullptr it reads from the range
// itself, as the alignment and number-format cases do.
std::function<void(StandinSession&)> Reads(const char* member, const char* object,
                                           std::string expected) {
    return [=](StandinSession& s) { EXPECT_EQ(s.RangeMember(1, "A1", member, object), expected); };
}

// The same bytes the format-table test expects at the start of code 3 and code 4, kept as raw
// bytes so the comparison is byte for byte.
const std::string yen = "\xA3\xA4";
// Code 4's full text, built from the same pieces as the table test. It appears twice: inside the
// logged put line and in the value read back, so a re-encoded write would fail both.
const std::string accounting =
    yen + "* #,##0.00 ;" + yen + "* -#,##0.00 ;" + yen + "* \xA3\xAD?? ;@";

using FormatOperations = StandinSession;

// Each case gives a name, the sheet, an optional setup, the operation, the call lines it must log,
// and an optional read-back. The 10.5-point case shows the getter cutting toward zero: the stored
// 10.5 comes back as 10, while 72 comes back unchanged.
TEST_F(FormatOperations, FontAndBackgroundOperationsMakeTheirCallsAndSetTheFormat) {
    // Getter cases set their value in the setup step with the matching setter, so each getter is
    // checked against what its own setter wrote.
    RunCases({
        {"SetFontColor 255", 1, nullptr, [] { SetFontColor(1, "A1", 255); },
         Calls({FontChain("Font"), {"put Color(I4 255)"}}), Reads("Color", "Font", "255")},
        {"GetFontColor", 1, [](StandinSession&) { SetFontColor(1, "A1", 255); },
         [] { EXPECT_EQ(GetFontColor(1, "A1"), 255); }, Calls({FontChain("Font"), {"get Color()"}}),
         nullptr},
        {"SetFontSize", 1, nullptr, [] { SetFontSize(1, "A1", 20); },
         Calls({FontChain("Font"), {"put Size(I4 20)"}}), Reads("Size", "Font", "20")},
        {"GetFontSize of 10.5 points", 1, FontHas("Size", 10.5),
         [] { EXPECT_EQ(GetFontSize(1, "A1"), 10); }, Calls({FontChain("Font"), {"get Size()"}}),
         nullptr},
        {"GetFontSize of 72 points", 1, FontHas("Size", 72),
         [] { EXPECT_EQ(GetFontSize(1, "A1"), 72); }, Calls({FontChain("Font"), {"get Size()"}}),
         nullptr},
        {"SetFontName", 1, nullptr, [] { SetFontName(1, "A1", "宋体"); },
         Calls({FontChain("Font"), {"put name(BSTR 宋体)"}}), Reads("Name", "Font", "宋体")},
        {"GetFontName", 1, [](StandinSession&) { SetFontName(1, "A1", "黑体"); },
         [] { EXPECT_EQ(GetFontName(1, "A1"), "黑体"); },
         Calls({FontChain("Font"), {"get name()"}}), nullptr},
        {"SetBackgroundColor 15773696", 1, nullptr, [] { SetBackgroundColor(1, "A1", 15773696); },
         Calls({FontChain("Interior"), {"put Color(I4 15773696)"}}),
         Reads("Color", "Interior", "15773696")},
        {"GetBackgroundColor", 1, [](StandinSession&) { SetBackgroundColor(1, "A1", 15773696); },
         [] { EXPECT_EQ(GetBackgroundColor(1, "A1"), 15773696); },
         Calls({FontChain("Interior"), {"get Color()"}}), nullptr},
    });
}

// Alignment codes go through the table: code 3 is written as -4152, and reading it back gives the
// table's text for -4152. Codes 0 and 6 lie outside 1 to 5 and both write 0, and a range never
// aligned reads back as the not-aligned text.
TEST_F(FormatOperations, AlignmentAndNumberFormatOperationsWriteTheirTablesValues) {
    // Number-format code 12 passes "0.000" as its custom format yet writes the empty text, because
    // only code 0 takes the custom format. Code 0 with no custom format also writes the empty
    // text.
    RunCases({
        {"SetAlignment 3 writes right", 1, nullptr, [] { SetAlignment(1, "A1", 3); },
         Calls({UpperChain(), {"put HorizontalAlignment(I4 -4152)"}}),
         Reads("HorizontalAlignment", nullptr, "-4152")},
        {"GetAlignment after SetAlignment 3", 1, [](StandinSession&) { SetAlignment(1, "A1", 3); },
         [] { EXPECT_EQ(GetAlignment(1, "A1"), "靠右对齐"); },
         Calls({UpperChain(), {"get HorizontalAlignment()"}}), nullptr},
        {"SetAlignment 0 writes 0", 1, nullptr, [] { SetAlignment(1, "A1", 0); },
         Calls({UpperChain(), {"put HorizontalAlignment(I4 0)"}}), nullptr},
        {"SetAlignment 6 writes 0", 1, nullptr, [] { SetAlignment(1, "A1", 6); },
         Calls({UpperChain(), {"put HorizontalAlignment(I4 0)"}}), nullptr},
        {"GetAlignment of a range never aligned", 1, nullptr,
         [] { EXPECT_EQ(GetAlignment(1, "A1"), "未设置对齐"); },
         Calls({UpperChain(), {"get HorizontalAlignment()"}}), nullptr},
        {"SetNumberFormat 0 without a custom format", 1, nullptr,
         [] { SetNumberFormat(1, "A1", 0); }, Calls({UpperChain(), {"put NumberFormat(BSTR )"}}),
         nullptr},
        {"SetNumberFormat 4 writes the accounting format byte for byte", 1, nullptr,
         [] { SetNumberFormat(1, "A1", 4); },
         Calls({UpperChain(), {"put NumberFormat(BSTR " + accounting + ")"}}),
         Reads("NumberFormat", nullptr, accounting)},
        {"SetNumberFormat 8", 1, nullptr, [] { SetNumberFormat(1, "A1", 8); },
         Calls({UpperChain(), {"put NumberFormat(BSTR 0.00%)"}}),
         Reads("NumberFormat", nullptr, "0.00%")},
        {"SetNumberFormat 12 writes the empty text", 1, nullptr,
         [] { SetNumberFormat(1, "A1", 12, "0.000"); },
         Calls({UpperChain(), {"put NumberFormat(BSTR )"}}), nullptr},
        {"GetNumberFormat after code 8", 1, [](StandinSession&) { SetNumberFormat(1, "A1", 8); },
         [] { EXPECT_EQ(GetNumberFormat(1, "A1"), "0.00%"); },
         Calls({UpperChain(), {"get NumberFormat()"}}), nullptr},
    });
}

} // namespace
