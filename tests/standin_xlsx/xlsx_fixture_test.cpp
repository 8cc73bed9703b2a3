// Files as other applications write them, made by hand: shared and inline strings,
// rich text, booleans, errors, styles named through palettes and themes.
#include <gtest/gtest.h>

#include "package_fixture.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xlsx_password.h"

namespace {

// Zips the parts into a file in a temporary directory and reads it back; a failed read is reported
// through the test, and the workbook is returned either way.
XlsxWorkbook ReadParts(const Parts& parts) {
    TempDirectory dir;
    std::wstring path = dir.File(L"fixture.xlsx");
    EXPECT_TRUE(WriteBytes(path, Zipped(parts)));
    XlsxWorkbook book;
    std::wstring error;
    EXPECT_TRUE(ReadXlsx(path, book, error)) << std::string(error.begin(), error.end());
    return book;
}

// A cell absent from the map reads as a default XlsxValue.
XlsxValue ValueAt(const XlsxSheet& sheet, int row, int column) {
    auto found = sheet.cells.find({row, column});
    return found == sheet.cells.end() ? XlsxValue{} : found->second.value;
}

TEST(XlsxFixture, ReadsSharedStringsRichTextAndSkipsPhoneticHints) {
    // Four cells point at shared strings 0 to 3 in order.
    Parts parts =
        MinimalParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                     "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>");
    // Runs of a rich string are expected to join with their formatting dropped, the phonetic rPh
    // text to be skipped, and references and the _x000D_ escape decoded:
    // "a&amp;b&#x4E2D;&#25991;_x000D_" is expected as "a&b中文\r".
    parts["xl/sharedStrings.xml"] =
        std::string("<sst xmlns=\"") + kMainNs +
        "\" count=\"4\" uniqueCount=\"4\">"
        "<si><t>plain</t></si>"
        "<si><r><rPr><b/><sz val=\"11\"/></rPr><t xml:space=\"preserve\">Rich </t></r>"
        "<r><t>text</t></r></si>"
        u8"<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>"
        "<si><t>a&amp;b&#x4E2D;&#25991;_x000D_</t></si></sst>";
    XlsxWorkbook book = ReadParts(parts);
    const XlsxSheet& sheet = book.sheets[0];
    EXPECT_TRUE(ValueAt(sheet, 1, 1) == XlsxValue::Text(L"plain"));
    EXPECT_TRUE(ValueAt(sheet, 1, 2) == XlsxValue::Text(L"Rich text"));
    EXPECT_TRUE(ValueAt(sheet, 1, 3) == XlsxValue::Text(L"漢字"));
    EXPECT_TRUE(ValueAt(sheet, 1, 4) == XlsxValue::Text(L"a&b中文\r"));
}

TEST(XlsxFixture, ReadsInlineStringsBooleansErrorsAndNumbers) {
    // Covers each value type: inline strings plain and rich, t="b" with 1 and 0, an error, numbers
    // in exponent form and with an explicit t="n", formula cells with cached values, and two empty
    // values.
    XlsxWorkbook book = ReadParts(
        MinimalParts("<row r=\"2\">"
                     "<c r=\"A2\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                     "<c r=\"B2\" t=\"inlineStr\"><is><r><t>ri</t></r><r><t>ch</t></r></is></c>"
                     "<c r=\"C2\" t=\"b\"><v>1</v></c>"
                     "<c r=\"D2\" t=\"b\"><v>0</v></c>"
                     "<c r=\"E2\" t=\"e\"><v>#REF!</v></c>"
                     "<c r=\"F2\"><v>1E-3</v></c>"
                     "<c r=\"G2\" t=\"n\"><v>-42</v></c>"
                     "<c r=\"H2\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c>"
                     "<c r=\"I2\"><f>F2*2</f><v>2E-3</v></c>"
                     "<c r=\"J2\"><v></v></c>"
                     "<c r=\"K2\" t=\"str\"><f>\"\"</f><v></v></c>"
                     "</row>"));
    const XlsxSheet& sheet = book.sheets[0];
    EXPECT_TRUE(ValueAt(sheet, 2, 1) == XlsxValue::Text(L"inline"));
    EXPECT_TRUE(ValueAt(sheet, 2, 2) == XlsxValue::Text(L"rich"));
    EXPECT_TRUE(ValueAt(sheet, 2, 3) == XlsxValue::Boolean(true));
    EXPECT_TRUE(ValueAt(sheet, 2, 4) == XlsxValue::Boolean(false));
    EXPECT_TRUE(ValueAt(sheet, 2, 5) == XlsxValue::Error(L"#REF!"));
    EXPECT_TRUE(ValueAt(sheet, 2, 6) == XlsxValue::Number(0.001));
    EXPECT_TRUE(ValueAt(sheet, 2, 7) == XlsxValue::Number(-42));
    EXPECT_TRUE(ValueAt(sheet, 2, 8) == XlsxValue::Text(L"xy"));
    // Formula text is kept as written in f, with &amp; decoded to &.
    EXPECT_EQ(sheet.cells.at({2, 8}).formula, L"\"x\"&\"y\"");
    EXPECT_EQ(sheet.cells.at({2, 9}).formula, L"F2*2");
    EXPECT_EQ(sheet.cells.count({2, 10}), 0u); // an empty value is an empty cell
    // A t="str" formula with an empty cached value keeps its cell as empty text, unlike J2's bare
    // empty value, which leaves no cell.
    EXPECT_TRUE(ValueAt(sheet, 2, 11) == XlsxValue::Text(L""));
}

TEST(XlsxFixture, NumbersCellsAndRowsThatOmitTheirReferences) {
    // Rows without r follow the previous row and cells without r follow the previous cell: the
    // first row becomes 1, the cell after C5 becomes D5, and the row after 5 becomes 6.
    XlsxWorkbook book = ReadParts(MinimalParts(
        "<row><c><v>1</v></c><c><v>2</v></c></row>"
        "<row r=\"5\"><c r=\"C5\"><v>3</v></c><c><v>4</v></c></row><row><c><v>5</v></c></row>"));
    const XlsxSheet& sheet = book.sheets[0];
    EXPECT_TRUE(ValueAt(sheet, 1, 1) == XlsxValue::Number(1));
    EXPECT_TRUE(ValueAt(sheet, 1, 2) == XlsxValue::Number(2));
    EXPECT_TRUE(ValueAt(sheet, 5, 3) == XlsxValue::Number(3));
    EXPECT_TRUE(ValueAt(sheet, 5, 4) == XlsxValue::Number(4));
    EXPECT_TRUE(ValueAt(sheet, 6, 1) == XlsxValue::Number(5));
}

TEST(XlsxFixture, SharedFormulaCellsKeepTheirCachedValues) {
    // Only the master cell of a shared formula keeps its text; A2 refers to it by si alone and is
    // expected with no formula but its own cached value 2.
    XlsxWorkbook book = ReadParts(MinimalParts(
        "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A2\" si=\"0\">B1+1</f><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>2</v></c></row>"));
    const XlsxSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.cells.at({1, 1}).formula, L"B1+1");
    EXPECT_EQ(sheet.cells.at({2, 1}).formula, L"");
    EXPECT_TRUE(ValueAt(sheet, 2, 1) == XlsxValue::Number(2));
}

TEST(XlsxFixture, ReadsStylesThroughPalettesThemesAndBuiltinFormats) {
    // Cells A1 to E1 use cellXfs entries 1 to 4 and an index of 99, which is past the table.
    Parts parts =
        MinimalParts("<row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" s=\"2\"/><c r=\"C1\" s=\"3\"/>"
                     "<c r=\"D1\" s=\"4\"/><c r=\"E1\" s=\"99\"><v>1</v></c></row>");
    // Cell formats are expected to take their font, fill and number format from their own ids; the
    // cellStyleXfs entry named by xfId points at other ids and must not show in the results.
    parts["xl/styles.xml"] =
        std::string("<styleSheet xmlns=\"") + kMainNs +
        "\">"
        u8"<numFmts count=\"1\"><numFmt numFmtId=\"176\" "
        u8"formatCode=\"0.0&quot;个&quot;\"/></numFmts>"
        "<fonts count=\"3\">"
        "<font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/></font>"
        u8"<font><b/><sz val=\"10.5\"/><color indexed=\"10\"/><name val=\"宋体\"/></font>"
        "<font><b val=\"0\"/><sz val=\"14\"/><color rgb=\"FF0000FF\"/><name val=\"Arial\"/></font>"
        "</fonts>"
        "<fills count=\"4\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/>"
        "<bgColor indexed=\"64\"/></patternFill></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor indexed=\"12\"/></patternFill></fill>"
        "</fills>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"49\" fontId=\"2\" fillId=\"2\"/></cellStyleXfs>"
        "<cellXfs count=\"5\">"
        "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"14\" fontId=\"1\" fillId=\"2\" xfId=\"0\" applyAlignment=\"1\">"
        "<alignment horizontal=\"center\" vertical=\"center\"/></xf>"
        "<xf numFmtId=\"10\" fontId=\"2\" fillId=\"3\" xfId=\"0\">"
        "<alignment horizontal=\"distributed\"/></xf>"
        "<xf numFmtId=\"176\" fontId=\"0\" fillId=\"1\" xfId=\"0\">"
        "<alignment horizontal=\"fill\"/></xf>"
        "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" xfId=\"0\"/>"
        "</cellXfs></styleSheet>";
    XlsxWorkbook book = ReadParts(parts);
    ASSERT_EQ(book.styles.size(), 5u);
    const XlsxStyle& plain = book.styles[0];
    EXPECT_EQ(plain.fontName, L"Calibri");
    // Theme colour 1 is expected to come out as 0.
    EXPECT_EQ(plain.fontColor, 0u);
    EXPECT_FALSE(plain.fillColor.has_value());
    const XlsxStyle& first = book.styles[1];
    EXPECT_EQ(first.fontName, L"宋体");
    EXPECT_EQ(first.fontSize, 10.5);
    EXPECT_TRUE(first.bold);
    // Colours are compared with red in the low byte: ARGB FFFFFF00 is expected as 0x00FFFF and
    // ARGB FF0000FF as 0xFF0000.
    EXPECT_EQ(first.fontColor, 0x0000FFu);                              // indexed 10 is red
    EXPECT_EQ(first.fillColor, std::optional<std::uint32_t>(0x00FFFF)); // yellow
    EXPECT_EQ(first.horizontalAlignment, kXlCenter);
    // Built-in ids map to format strings: 14 to m/d/yyyy, 10 to 0.00% and 49 to @; custom id 176
    // comes from numFmts with &quot; decoded.
    EXPECT_EQ(first.numberFormat, L"m/d/yyyy");
    const XlsxStyle& second = book.styles[2];
    EXPECT_FALSE(second.bold);
    EXPECT_EQ(second.fontColor, 0xFF0000u);                              // ARGB blue
    EXPECT_EQ(second.fillColor, std::optional<std::uint32_t>(0xFF0000)); // indexed 12 blue
    // Only the xf behind the first style sets applyAlignment, yet this one's alignment is still
    // expected to be read.
    EXPECT_EQ(second.horizontalAlignment, kXlDistributed);
    EXPECT_EQ(second.numberFormat, L"0.00%");
    const XlsxStyle& third = book.styles[3];
    EXPECT_EQ(third.numberFormat, L"0.0\"个\"");
    EXPECT_FALSE(third.fillColor.has_value()); // a pattern, not a solid fill
    // horizontal="fill" has no matching constant and is expected to read as kXlGeneral.
    EXPECT_EQ(third.horizontalAlignment, kXlGeneral);
    EXPECT_EQ(book.styles[4].numberFormat, L"@");
    // An index past the table leaves the cell with the default format.
    EXPECT_EQ(book.sheets[0].cells.at({1, 5}).style, 0u);
}

TEST(XlsxFixture, ReadsPrefixedElementsAndAbsoluteTargets) {
    // A hand-built package with its own part names, prefixed elements and strict-namespace
    // relationship types, so the reader must follow relationships rather than fixed paths.
    Parts parts;
    parts["[Content_Types].xml"] = "<Types/>";
    // The target /book/main.xml is absolute, resolved from the package root.
    parts["_rels/.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"a\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/"
        "officeDocument\" Target=\"/book/main.xml\"/></Relationships>";
    parts["book/main.xml"] =
        "<x:workbook xmlns:x=\"urn:main\" xmlns:r=\"urn:r\"><x:sheets>"
        u8"<x:sheet name=\"数据\" sheetId=\"7\" r:id=\"s\"/></x:sheets>"
        "<x:workbookProtection workbookPassword=\"CBEB\" lockStructure=\"true\"/></x:workbook>";
    // The workbook's relationships sit in _rels beside it, and ../sheets/one.xml resolves against
    // book/ to sheets/one.xml.
    parts["book/_rels/main.xml.rels"] =
        "<Relationships><Relationship Id=\"s\" Type=\"http://purl.oclc.org/ooxml/officeDocument/"
        "relationships/worksheet\" Target=\"../sheets/one.xml\"/></Relationships>";
    parts["sheets/one.xml"] =
        "<x:worksheet xmlns:x=\"urn:main\"><x:sheetData><x:row r=\"1\">"
        "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>hi</x:t></x:is></x:c></x:row></x:sheetData>"
        "<x:sheetProtection password=\"83AF\" sheet=\"1\" formatCells=\"0\"/>"
        "<x:autoFilter ref=\"A1:B5\"/>"
        "<x:mergeCells count=\"1\"><x:mergeCell ref=\"B1:C2\"/></x:mergeCells></x:worksheet>";
    XlsxWorkbook book = ReadParts(parts);
    ASSERT_EQ(book.sheets.size(), 1u);
    const XlsxSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, L"数据");
    EXPECT_TRUE(ValueAt(sheet, 1, 2) == XlsxValue::Text(L"hi"));
    EXPECT_TRUE(book.protection.lockStructure);
    // Legacy password attributes are kept as their stored hex text.
    EXPECT_EQ(book.protection.password.legacy, L"CBEB");
    EXPECT_TRUE(sheet.protection.sheet);
    EXPECT_FALSE(sheet.protection.formatCells);
    EXPECT_EQ(sheet.protection.password.legacy, L"83AF");
    EXPECT_EQ(sheet.autoFilter, L"A1:B5");
    ASSERT_EQ(sheet.merges.size(), 1u);
    // B1:C2 is expected as {1, 2, 2, 3}: rows 1 to 2, columns 2 (B) to 3 (C).
    EXPECT_TRUE(sheet.merges[0] == (XlsxArea{1, 2, 2, 3}));
}

TEST(XlsxPassword, HashesAndChecksBothForms) {
    EXPECT_EQ(XlsxLegacyPasswordHash(L"test"), L"CBEB");
    EXPECT_EQ(XlsxLegacyPasswordHash(L"password"), L"83AF");
    XlsxPasswordHash legacy;
    // The stored hex is compared without regard to case, so lowercase cbeb matches the password
    // that hashes to CBEB, while the password itself is case-sensitive.
    legacy.legacy = L"cbeb";
    EXPECT_TRUE(XlsxPasswordMatches(legacy, L"test"));
    EXPECT_FALSE(XlsxPasswordMatches(legacy, L"Test"));
    EXPECT_FALSE(XlsxPasswordMatches(legacy, L""));

    XlsxPasswordHash salted = XlsxHashPassword(L"密码");
    EXPECT_EQ(salted.algorithmName, L"SHA-512");
    // Fresh hashes use SHA-512 with 100000 rounds; 64 hash bytes take 88 base64 characters, since
    // ceil(64 / 3) * 4 = 88.
    EXPECT_EQ(salted.spinCount, 100000u);
    EXPECT_EQ(salted.hashValue.size(), 88u); // 64 bytes in base64
    EXPECT_TRUE(XlsxPasswordMatches(salted, L"密码"));
    EXPECT_FALSE(XlsxPasswordMatches(salted, L"密"));
    // Each hash draws a new salt, so hashing the same password twice gives different salts.
    EXPECT_NE(XlsxHashPassword(L"密码").saltValue, salted.saltValue);

    // An empty password gives an empty hash, which matches only the empty password.
    XlsxPasswordHash none = XlsxHashPassword(L"");
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(XlsxPasswordMatches(none, L""));
    EXPECT_FALSE(XlsxPasswordMatches(none, L"x"));
}

TEST(XlsxPassword, ChecksAKnownSaltedHash) {
    // Salt "0123456789abcdef", password "abc", one round, worked out with another SHA-512.
    XlsxPasswordHash hash;
    hash.algorithmName = L"SHA-512";
    hash.saltValue = L"MDEyMzQ1Njc4OWFiY2RlZg==";
    hash.spinCount = 1;
    hash.hashValue =
        L"Rhi1k/UUKVRe9p9hmyTJMcQLqS2uLqKeHwkN60m6LBtBGJwFrJ3bIAFYLdzLMLdhqgP1VzGybZ6M1pGpJEQv9g==";
    // With spinCount 1 the check runs a single round, pinning the exact bytes it hashes against a
    // value computed independently.
    EXPECT_TRUE(XlsxPasswordMatches(hash, L"abc"));
}

} // namespace
