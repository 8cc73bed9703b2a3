// Files that are not workbooks, or damaged ones, fail to open with an error text and
// leave the caller's workbook untouched; none crashes or hangs the reader.
#include <gtest/gtest.h>

#include <functional>

#include "package_fixture.h"
#include "xlsx/xlsx_document.h"

namespace {

// Each builder starts from MinimalParts and changes one thing, so each case's error comes from
// that one change.
std::string WithSheet(const std::string& sheetData) {
    return Zipped(MinimalParts(sheetData));
}

std::string WithPart(const std::string& name, const std::string& text) {
    Parts parts = MinimalParts();
    parts[name] = text;
    return Zipped(parts);
}

std::string WithoutPart(const std::string& name) {
    Parts parts = MinimalParts();
    parts.erase(name);
    return Zipped(parts);
}

// Zips a one-cell workbook and hands its bytes to spoil, which patches fields in place.
std::string Spoiled(const std::function<void(std::string&)>& spoil) {
    std::string zip = WithSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    spoil(zip);
    return zip;
}

// For example Repeated("ab", 3) is "ababab".
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// ManyAttributes(2) gives <row r="1"><c r="A1" a0="" a1=""/></row>.
std::string ManyAttributes(int count) {
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    return "<row r=\"1\"><c r=\"A1\"" + attributes + "/></row>";
}

// Nested(2) gives <worksheet><a><a></a></a></worksheet>; the text is well formed at any depth, so
// only a depth limit can stop it.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return "<worksheet>" + open + close + "</worksheet>";
}

struct Case {
    const char* what;
    std::function<std::string()> file;
    const char* expected; // a fragment of the error text
};

// Each case builds its file only when called and names a fragment its error must contain; some
// fragments name the part at fault, such as styles.xml or sheet1.xml.
const Case kCases[] = {
    {"an empty file", [] { return std::string(); }, "not a zip"},
    {"a text file", [] { return std::string("姓名,性别,个数\r\n张三,男,3\r\n"); }, "not a zip"},
    {"a truncated zip",
     [] {
         std::string z = WithSheet("");
         // Half the file loses the end of the archive, where its directory is found.
         return z.substr(0, z.size() / 2);
     },
     "not a zip"},
    {"a zip cut before its last byte",
     [] {
         std::string z = WithSheet("");
         // Dropping the final byte leaves the end record one byte short.
         return z.substr(0, z.size() - 1);
     },
     "not a zip"},
    {"a directory beyond the end",
     [] { return Spoiled([](std::string& z) { SetField32(z, z.size() - 22 + 16, 0x7FFFFFF0); }); },
     "truncated"},
    {"an absurd entry count",
     [] {
         // When the archive has no comment its 22-byte end record starts at z.size() - 22; offsets
         // 8 and 10 there hold the entry counts on this disk and in total, and offset 16 the
         // directory's start.
         return Spoiled([](std::string& z) {
             SetField16(z, z.size() - 22 + 8, 60000);
             SetField16(z, z.size() - 22 + 10, 60000);
         });
     },
     "too many"},
    {"an entry larger than allowed",
     [] {
         // Offsets from FirstDirectoryEntry follow the ZIP central directory header: 8 holds the
         // flag bits, 10 the method, 16 the CRC-32, 24 the uncompressed size and 42 the local
         // header's offset.
         return Spoiled(
             [](std::string& z) { SetField32(z, FirstDirectoryEntry(z) + 24, 0x7FFFFFFF); });
     },
     "too large"},
    {"an entry shorter than its directory says",
     [] {
         return Spoiled([](std::string& z) {
             std::size_t e = FirstDirectoryEntry(z);
             // Raising the declared size by one leaves the inflated data one byte short of it;
             // lowering it leaves one byte over.
             SetField32(z, e + 24, Field32(z, e + 24) + 1);
         });
     },
     "size differs"},
    {"an entry longer than its directory says",
     [] {
         return Spoiled([](std::string& z) {
             std::size_t e = FirstDirectoryEntry(z);
             SetField32(z, e + 24, Field32(z, e + 24) - 1);
         });
     },
     "size differs"},
    {"content types that are no XML", [] { return WithPart("[Content_Types].xml", "<Types"); },
     "Content_Types"},
    {"a CRC mismatch",
     [] {
         return Spoiled([](std::string& z) {
             std::size_t e = FirstDirectoryEntry(z);
             // Flipping the lowest bit leaves everything else valid, so only the checksum
             // comparison can catch it.
             SetField32(z, e + 16, Field32(z, e + 16) ^ 1);
         });
     },
     "CRC"},
    {"damaged compressed data",
     [] {
         return Spoiled([](std::string& z) {
             std::size_t e = FirstDirectoryEntry(z);
             // Data starts after the fixed 30-byte local header and the name, whose length sits at
             // offset 26; eight 0xFF bytes written there are expected to spoil the compressed
             // stream.
             std::size_t local = Field32(z, e + 42);
             std::size_t data = local + 30 + static_cast<unsigned char>(z[local + 26]);
             for (std::size_t k = data; k < data + 8; ++k)
                 z[k] = '\xFF';
         });
     },
     "compressed"},
    {"an encrypted entry",
     [] { return Spoiled([](std::string& z) { SetField16(z, FirstDirectoryEntry(z) + 8, 1); }); },
     "encrypted"},
    {"an unknown compression method",
     [] { return Spoiled([](std::string& z) { SetField16(z, FirstDirectoryEntry(z) + 10, 14); }); },
     "method"},
    {"no content types", [] { return WithoutPart("[Content_Types].xml"); }, "Content_Types"},
    {"no package relationships", [] { return WithoutPart("_rels/.rels"); }, "_rels/.rels"},
    {"no main document", [] { return WithPart("_rels/.rels", "<Relationships/>"); },
     "main document"},
    {"no workbook part", [] { return WithoutPart("xl/workbook.xml"); }, "xl/workbook.xml"},
    {"no workbook relationships", [] { return WithoutPart("xl/_rels/workbook.xml.rels"); },
     "workbook.xml.rels"},
    {"no sheet part", [] { return WithoutPart("xl/worksheets/sheet1.xml"); }, "sheet1.xml"},
    {"a broken workbook part", [] { return WithPart("xl/workbook.xml", "<workbook><sheets>"); },
     "broken XML"},
    {"a workbook part that is no workbook",
     [] { return WithPart("xl/workbook.xml", "<document/>"); }, "not a workbook"},
    {"a workbook without sheets", [] { return WithPart("xl/workbook.xml", "<workbook/>"); },
     "no sheets"},
    {"a sheet without its relationship",
     [] {
         // The sheet's r:id is expected to resolve to no part.
         return WithPart("xl/workbook.xml",
                         "<workbook><sheets><sheet name=\"a\" r:id=\"rId9\"/></sheets></workbook>");
     },
     "no part"},
    {"two sheets of one name",
     [] {
         // The names differ only in case and are expected to be rejected as repeated.
         return WithPart("xl/workbook.xml",
                         "<workbook><sheets><sheet name=\"a\" r:id=\"rId1\"/>"
                         "<sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>");
     },
     "repeated"},
    {"mismatched tags", [] { return WithSheet("<row><c></row></c>"); }, "mismatched"},
    {"an unterminated sheet",
     [] { return WithPart("xl/worksheets/sheet1.xml", "<worksheet><sheetData>"); }, "ends inside"},
    {"a document type with entities",
     [] {
         // The document type is refused outright, so the nested entity definitions are never
         // expanded.
         return WithPart("xl/worksheets/sheet1.xml",
                         "<!DOCTYPE lol [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                         "<worksheet>&b;</worksheet>");
     },
     "document type"},
    {"an unknown entity", [] { return WithSheet("<row><c t=\"str\"><v>&nbsp;</v></c></row>"); },
     "entity"},
    {"elements nested without end",
     [] { return WithPart("xl/worksheets/sheet1.xml", Nested(100000)); }, "nested too deeply"},
    {"a column beyond the grid",
     [] { return WithSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"); }, "out-of-range"},
    {"a row beyond the grid", [] { return WithSheet("<row r=\"1048577\"><c><v>1</v></c></row>"); },
     "out of range"},
    {"a cell beyond the grid",
     [] { return WithSheet("<row r=\"1\"><c r=\"A99999999999\"><v>1</v></c></row>"); },
     "out-of-range"},
    {"a cell after the last column",
     [] { return WithSheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"); },
     "too many columns"},
    {"a shared string that does not exist",
     [] { return WithSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>"); },
     "shared string"},
    {"a number that is no number",
     [] { return WithSheet("<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"); }, "bad number"},
    {"a cell type nobody writes",
     [] { return WithSheet("<row r=\"1\"><c r=\"A1\" t=\"q\"><v>1</v></c></row>"); }, "cell type"},
    {"a merged range that is no range",
     [] {
         // A1: has no second reference after the colon.
         return WithPart(
             "xl/worksheets/sheet1.xml",
             "<worksheet><mergeCells><mergeCell ref=\"A1:\"/></mergeCells></worksheet>");
     },
     "merged"},
    {"a column range turned round",
     [] {
         // min is greater than max.
         return WithPart(
             "xl/worksheets/sheet1.xml",
             "<worksheet><cols><col min=\"5\" max=\"2\" width=\"3\"/></cols></worksheet>");
     },
     "column range"},
    {"an element with too many attributes", [] { return WithSheet(ManyAttributes(300)); },
     "too many attributes"},
    {"overlapping column ranges",
     [] {
         // Five full-width ranges cover every column five times.
         return WithPart("xl/worksheets/sheet1.xml",
                         "<worksheet><cols>" +
                             Repeated("<col min=\"1\" max=\"16384\" width=\"3\"/>", 5) +
                             "</cols></worksheet>");
     },
     "too many column ranges"},
    {"too many fonts",
     [] {
         // 65001 empty fonts must exceed the reader's count limit.
         return WithPart("xl/styles.xml", "<styleSheet><fonts>" + Repeated("<font/>", 65001) +
                                              "</fonts></styleSheet>");
     },
     "too many formats"},
    {"broken styles", [] { return WithPart("xl/styles.xml", "<styleSheet><fonts></styleSheet>"); },
     "styles.xml"},
    {"broken shared strings",
     [] { return WithPart("xl/sharedStrings.xml", "<sst><si><t>x</si></sst>"); },
     "sharedStrings.xml"},
    {"text outside the root", [] { return WithPart("xl/workbook.xml", "junk<workbook/>"); },
     "outside the root"},
};

// Each case gets a fresh directory and a workbook preloaded with one sheet named untouched; a
// failing read must leave it exactly so.
TEST(XlsxMalformed, FailsCleanlyWithAnErrorText) {
    for (const Case& c : kCases) {
        TempDirectory dir;
        std::wstring path = dir.File(L"bad.xlsx");
        ASSERT_TRUE(WriteBytes(path, c.file())) << c.what;
        XlsxWorkbook book;
        book.sheets.emplace_back();
        book.sheets[0].name = L"untouched";
        std::wstring error;
        EXPECT_FALSE(ReadXlsx(path, book, error)) << c.what;
        std::string narrow;
        // Non-ASCII characters become '?', so the ASCII fragments can still be found and the
        // failure message prints plainly.
        for (wchar_t ch : error)
            narrow += ch < 128 ? static_cast<char>(ch) : '?';
        EXPECT_NE(narrow.find(c.expected), std::string::npos) << c.what << ": " << narrow;
        ASSERT_EQ(book.sheets.size(), 1u) << c.what;
        EXPECT_EQ(book.sheets[0].name, L"untouched") << c.what;
    }
}

TEST(XlsxMalformed, AMissingFileFailsWithAnErrorText) {
    TempDirectory dir;
    XlsxWorkbook book;
    std::wstring error;
    EXPECT_FALSE(ReadXlsx(dir.File(L"absent.xlsx"), book, error));
    // The error must name the missing file, and the empty workbook must stay empty.
    EXPECT_NE(error.find(L"absent.xlsx"), std::wstring::npos);
    EXPECT_TRUE(book.sheets.empty());
}

TEST(XlsxMalformed, ADirectoryFailsWithAnErrorText) {
    TempDirectory dir;
    XlsxWorkbook book;
    std::wstring error;
    // Passing the directory's own path as the workbook fails too.
    EXPECT_FALSE(ReadXlsx(dir.path(), book, error));
    EXPECT_FALSE(error.empty());
}

TEST(XlsxMalformed, AHighlyCompressedHugeEntryIsRefusedBeforeItIsInflated) {
    // 257 MiB of zeros deflate to a few hundred kilobytes; the declared size gives it away.
    std::string zeros(257u * 1024 * 1024, '\0');
    Parts parts = MinimalParts();
    parts["xl/worksheets/sheet1.xml"] = zeros;
    std::string zip = Zipped(parts);
    // The zeros are freed once zipped, so the 257 MiB buffer is not held while the reader runs.
    zeros.clear();
    zeros.shrink_to_fit();
    TempDirectory dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"bomb.xlsx"), zip));
    XlsxWorkbook book;
    std::wstring error;
    EXPECT_FALSE(ReadXlsx(dir.File(L"bomb.xlsx"), book, error));
    // The same fragment as the oversized-entry case.
    EXPECT_NE(error.find(L"too large"), std::wstring::npos);
}

} // namespace
