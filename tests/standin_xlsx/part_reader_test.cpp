// The building blocks under the workbook parts: the XML reader, the zip archive, cell
// references, number texts and SHA-512.
#include <gtest/gtest.h>

#include <cstdio>

#include "xlsx/cell_reference.h"
#include "xlsx/part_text.h"
#include "xlsx/sha512.h"
#include "xlsx/utf8.h"
#include "xlsx/xml_reader.h"
#include "xlsx/xml_writer.h"
#include "xlsx/zip_archive.h"
#include "xlsx/zip_writer.h"

namespace {

// The document as "name(text)" events, attributes as name=value.
std::string Events(std::string_view xml, std::string* error = nullptr) {
    // Processing instructions and comments produce no event, and only the attribute named a is
    // shown, so attributes with other names are left out.
    XmlReader reader(xml);
    std::string out;
    while (reader.Next()) {
        switch (reader.node()) {
        case XmlReader::Node::StartElement:
            out += "<" + std::string(reader.name());
            if (const std::string* a = reader.Attribute("a"))
                out += " a=" + *a;
            out += ">";
            break;
        case XmlReader::Node::EndElement:
            out += "</" + std::string(reader.name()) + ">";
            break;
        case XmlReader::Node::Text:
            out += reader.text();
            break;
        }
    }
    // The error is read after the loop, once Next has returned false.
    if (error)
        *error = reader.error();
    return out;
}

TEST(XlsxXmlReader, ReadsElementsAttributesTextAndReferences) {
    struct Case {
        const char* xml;
        const char* events;
    };
    // The cases check that prefixes are dropped from names, a byte order mark and the declaration
    // are skipped, entity and character references expand to UTF-8, CDATA stays literal text, and
    // an empty element yields both a start and an end.
    const Case cases[] = {
        {"<r/>", "<r></r>"},
        {"<?xml version=\"1.0\"?>\r\n<r a='1'>x</r>", "<r a=1>x</r>"},
        {"\xEF\xBB\xBF<r>bom</r>", "<r>bom</r>"},
        {"<p:r xmlns:p=\"u\"><p:c a=\"&lt;&amp;&gt;&quot;&apos;\"/></p:r>",
         "<r><c a=<&>\"'></c></r>"},
        {"<r>&#65;&#x4E2D;&#x1F600;</r>", u8"<r>A中\xF0\x9F\x98\x80</r>"},
        {"<r><![CDATA[<not markup>&amp;]]></r>", "<r><not markup>&amp;</r>"},
        {"<r><!-- a comment --><?pi x?>t</r>", "<r>t</r>"},
        {"<r a=\"line&#10;break\"></r >", "<r a=line\nbreak></r>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Events(c.xml, &error), c.events) << c.xml;
        EXPECT_EQ(error, "") << c.xml;
    }
}

TEST(XlsxXmlReader, RefusesBrokenDocuments) {
    // Each text must make the reader report an error: nothing or only spaces, unclosed or
    // mismatched elements, unquoted or run-together attributes, a raw less-than sign in a value,
    // bad or unterminated references, a second root, a DOCTYPE, unterminated comments, CDATA or
    // values, a stray end tag, and text before the root.
    const char* cases[] = {
        "",
        "   ",
        "<r>",
        "<r></s>",
        "<r a=1/>",
        "<r a=\"1\"b=\"2\"/>",
        "<r a=\"<\"/>",
        "<r>&unknown;</r>",
        "<r>&#0;</r>",
        "<r>&#x110000;</r>",
        "<r>&amp</r>",
        "<r/><s/>",
        "<!DOCTYPE r><r/>",
        "<r><!-- unterminated </r>",
        "<r><![CDATA[ unterminated </r>",
        "<r a=\"unterminated/>",
        "</r>",
        "text<r/>",
    };
    for (const char* xml : cases) {
        std::string error;
        Events(xml, &error);
        EXPECT_NE(error, "") << xml;
    }
}

TEST(XlsxXmlReader, ReadsInnerTextLeavingOutNamedElements) {
    // Next moves onto the si start element; ReadInnerText then joins the text of everything inside
    // it except rPh subtrees and stops on the si end, and the empty comment after the root is
    // accepted.
    XmlReader reader("<si><r><t>a</t></r><rPh><t>x</t></rPh><r><t>b</t></r></si><!---->");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.ReadInnerText("rPh"), "ab");
    EXPECT_EQ(reader.node(), XmlReader::Node::EndElement);
    EXPECT_EQ(reader.name(), "si");
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.failed());
}

TEST(XlsxXmlWriter, EscapesTextAndAttributes) {
    XmlWriter xml;
    // Quotes are escaped only in the attribute; carriage returns and line feeds become character
    // references, so they survive being read back.
    xml.Open("r").Attribute("a", "<&>\"\n").Text("<&>\"\r").Open("e").Close().Close();
    // The comparison starts at the first "<r", skipping whatever str puts before the root.
    EXPECT_EQ(xml.str().substr(xml.str().find("<r")),
              "<r a=\"&lt;&amp;&gt;&quot;&#10;\">&lt;&amp;&gt;\"&#13;<e/></r>");
}

TEST(XlsxZipArchive, ReadsBackWhatTheWriterWrote) {
    ZipWriter writer;
    std::string error;
    // One entry far larger than the others, next to an empty one, so both extremes are read back.
    std::string big(100000, 'x');
    ASSERT_TRUE(writer.Add("a.txt", "hello", error));
    ASSERT_TRUE(writer.Add("dir/empty", "", error));
    ASSERT_TRUE(writer.Add("dir/big", big, error));
    std::string bytes = writer.Finish();
    ZipArchive zip;
    ASSERT_TRUE(zip.Open(bytes, error)) << error;
    std::string out;
    ASSERT_TRUE(zip.Extract("a.txt", out, error));
    EXPECT_EQ(out, "hello");
    ASSERT_TRUE(zip.Extract("dir/empty", out, error));
    EXPECT_EQ(out, "");
    ASSERT_TRUE(zip.Extract("dir/big", out, error));
    EXPECT_EQ(out, big);
    EXPECT_FALSE(zip.Extract("absent", out, error));
    // Names are matched exactly, case included.
    EXPECT_FALSE(zip.Contains("A.TXT"));
}

// A stored (uncompressed) archive with a comment, as some tools write.
TEST(XlsxZipArchive, ReadsStoredEntriesAndArchiveComments) {
    // Writes values least significant byte first, as the zip format requires.
    auto put16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    auto put32 = [&](std::string& s, unsigned v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    const std::string name = "s.txt", data = "stored data";
    const unsigned crc = 0x99D75511u; // crc32("stored data")
    std::string zip;
    // Local header: signature, version, no flags, method 0 for stored data, zero time and date,
    // then the CRC and two equal sizes, since stored data is not compressed.
    put32(zip, 0x04034b50);
    put16(zip, 10), put16(zip, 0), put16(zip, 0), put16(zip, 0), put16(zip, 0);
    put32(zip, crc), put32(zip, data.size()), put32(zip, data.size());
    put16(zip, name.size()), put16(zip, 0);
    zip += name + data;
    std::size_t directory = zip.size();
    // Central directory entry that points back to the local header at offset 0.
    put32(zip, 0x02014b50);
    put16(zip, 10), put16(zip, 10), put16(zip, 0), put16(zip, 0), put16(zip, 0), put16(zip, 0);
    put32(zip, crc), put32(zip, data.size()), put32(zip, data.size());
    put16(zip, name.size()), put16(zip, 0), put16(zip, 0), put16(zip, 0), put16(zip, 0);
    put32(zip, 0), put32(zip, 0);
    zip += name;
    std::size_t directorySize = zip.size() - directory;
    // End record for one entry, carrying the directory's size and offset and then a 7-byte
    // comment, so the record is not in the last 22 bytes and Open has to look further back for it.
    put32(zip, 0x06054b50);
    put16(zip, 0), put16(zip, 0), put16(zip, 1), put16(zip, 1);
    put32(zip, directorySize), put32(zip, directory);
    put16(zip, 7);
    zip += "comment";
    ZipArchive archive;
    std::string error, out;
    ASSERT_TRUE(archive.Open(zip, error)) << error;
    ASSERT_TRUE(archive.Extract(name, out, error)) << error;
    EXPECT_EQ(out, data);
}

TEST(XlsxCellReference, ParsesAndNamesCellsAndAreas) {
    struct Case {
        const char* text;
        int row, column;
    };
    // Column letters count from A as 1, so AA is 27 and XFD is the last column, 16384, and 1048576
    // is the last row; a dollar sign and lower case are accepted.
    for (const Case& c : {Case{"A1", 1, 1}, Case{"$B$3", 3, 2}, Case{"z26", 26, 26},
                          Case{"AA1", 1, 27}, Case{"XFD1048576", 1048576, 16384}}) {
        int row = 0, column = 0;
        EXPECT_TRUE(ParseCellName(c.text, row, column)) << c.text;
        EXPECT_EQ(row, c.row) << c.text;
        EXPECT_EQ(column, c.column) << c.text;
    }
    // Refused: an empty text, a missing part, row 0, a column or row past the limits, trailing or
    // reversed parts, a doubled dollar sign, and a sign.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1B", "1A", "$$A1", "A-1"}) {
        int row = 0, column = 0;
        EXPECT_FALSE(ParseCellName(bad, row, column)) << bad;
    }
    EXPECT_EQ(CellName(3, 2), "B3");
    EXPECT_EQ(ColumnLetters(16384), "XFD");
    // ZZ is 26 + 26 × 26 = 702, so 703 is the first three-letter column.
    EXPECT_EQ(ColumnLetters(702), "ZZ");
    EXPECT_EQ(ColumnLetters(703), "AAA");
    XlsxArea area;
    // The corners are put in order, so B5:A1 is named A1:B5, and a single cell is named as that
    // cell alone.
    ASSERT_TRUE(ParseAreaName("B5:A1", area));
    EXPECT_EQ(AreaName(area), "A1:B5");
    ASSERT_TRUE(ParseAreaName("C3", area));
    EXPECT_EQ(AreaName(area), "C3");
    EXPECT_FALSE(ParseAreaName("A1:", area));
}

TEST(XlsxPartText, WritesNumbersInTheirShortestExactForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Each text is the shortest that reads back to the same double: one third needs 16 digits, and
    // 1e300 takes an exponent.
    for (const Case& c :
         {Case{0, "0"}, Case{11111111, "11111111"}, Case{0.1, "0.1"}, Case{-3.5, "-3.5"},
          Case{1e300, "1e+300"}, Case{10.5, "10.5"}, Case{1.0 / 3.0, "0.3333333333333333"},
          Case{0.3, "0.3"}, Case{123456789012345678.0, "1.2345678901234568e+17"}}) {
        EXPECT_EQ(NumberText(c.value), c.text);
        double back = 0;
        EXPECT_TRUE(ParseNumber(NumberText(c.value), back));
        EXPECT_EQ(back, c.value);
    }
    double v = 0;
    // Refused: a leading space, a comma, hexadecimal, infinity, NaN, a value that overflows, and
    // incomplete signs, exponents or points.
    for (const char* bad :
         {"", "abc", "1,5", "0x10", "inf", "nan", "1e999", " 1", "++1", "1e", "."})
        EXPECT_FALSE(ParseNumber(bad, v)) << bad;
    EXPECT_TRUE(ParseNumber("+1", v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(ParseNumber("2.5E+3", v));
    EXPECT_EQ(v, 2500);
}

TEST(XlsxPartText, EscapesWhatXmlCannotCarry) {
    // A control character is written as _x, four hex digits and an underscore.
    EXPECT_EQ(EncodePartText(L"a\x01"
                             L"b"),
              "a_x0001_b");
    // Text that already looks like such an escape gets its leading underscore escaped as _x005F_,
    // so decoding gives the text back; _x00_ is not a full escape and stays as it is.
    EXPECT_EQ(EncodePartText(L"_x0041_"), "_x005F_x0041_");
    EXPECT_EQ(EncodePartText(L"_x00_"), "_x00_");
    EXPECT_EQ(DecodePartText("a_x0001_b_x005F_x0041_"), L"a\x01"
                                                        L"b_x0041_");
    // An escape with non-hex digits is left as it is.
    EXPECT_EQ(DecodePartText("_xZZZZ_"), L"_xZZZZ_");
}

TEST(XlsxUtf8, ConvertsBothWaysAndReplacesIllFormedInput) {
    EXPECT_EQ(WideFromUtf8(u8"姓名"), L"姓名");
    EXPECT_EQ(Utf8FromWide(L"￥－"), "\xEF\xBF\xA5\xEF\xBC\x8D");
    // A four-byte sequence becomes a surrogate pair.
    EXPECT_EQ(WideFromUtf8("\xF0\x9F\x98\x80"), L"\xD83D\xDE00");
    EXPECT_EQ(WideFromUtf8("a\xFF"
                           "b"),
              L"a\xFFFD"
              L"b");
    // Each byte of a cut-off or overlong sequence is replaced by U+FFFD on its own, so two bytes
    // give two replacements.
    EXPECT_EQ(WideFromUtf8("\xE4\xB8"), L"\xFFFD\xFFFD");
    EXPECT_EQ(WideFromUtf8("\xC0\x80"), L"\xFFFD\xFFFD");
    // A lone surrogate is written as the UTF-8 form of U+FFFD.
    EXPECT_EQ(Utf8FromWide(std::wstring(1, L'\xD800')), "\xEF\xBF\xBD");
}

TEST(XlsxSha512, MatchesTheStandardTestVectors) {
    auto hex = [](const Sha512Digest& d) {
        std::string s;
        char b[3];
        for (auto byte : d) {
            std::snprintf(b, sizeof b, "%02x", byte);
            s += b;
        }
        return s;
    };
    EXPECT_EQ(hex(Sha512("abc")),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(hex(Sha512("")), "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                               "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    // A thousand bytes span several 128-byte blocks; only the first 8 bytes of the digest are
    // compared.
    EXPECT_EQ(hex(Sha512(std::string(1000, 'a'))).substr(0, 16), "67ba5535a46e3f86");
}

} // namespace
