// Randomly damaged workbooks, from a fixed seed: each either reads or fails with an
// error text; none crashes the reader or hangs it.
#include <gtest/gtest.h>

#include <random>

#include "package_fixture.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xlsx_password.h"
#include "xlsx/zip_archive.h"

namespace {

// Every kind of part content, so damage can land anywhere that matters.
std::string RichWorkbookFile() {
    // Builds one workbook that touches each kind of content the writer emits: a custom style,
    // text, numbers, formulas with boolean values, a merge, a filter, a hidden row, a column width
    // and both sheet and workbook protection.
    XlsxWorkbook book;
    XlsxStyle style;
    style.fontName = L"黑体";
    style.fontSize = 10.5;
    style.bold = true;
    style.fillColor = 255;
    style.horizontalAlignment = kXlRight;
    style.numberFormat = L"￥#,##0.00";
    book.styles.push_back(style);
    book.sheets.resize(2);
    book.sheets[0].name = L"账号";
    book.sheets[1].name = L"数据";
    for (int row = 1; row <= 6; ++row) {
        book.sheets[0].cells[{row, 1}].value = XlsxValue::Text(L"名字" + std::to_wstring(row));
        book.sheets[0].cells[{row, 2}] = {XlsxValue::Number(row * 1.5), L"", 1};
        book.sheets[1].cells[{row, 3}] = {XlsxValue::Boolean(row % 2 == 0), L"A1>1", 0};
    }
    book.sheets[1].merges.push_back({1, 1, 2, 2});
    book.sheets[1].autoFilter = L"A1:C6";
    book.sheets[1].hiddenRows = {3};
    book.sheets[1].columnWidths[2] = 12;
    book.sheets[1].protection.sheet = true;
    book.sheets[1].protection.password.legacy = XlsxLegacyPasswordHash(L"pw");
    book.protection.lockStructure = true;
    TempDirectory dir;
    std::wstring error;
    EXPECT_TRUE(WriteXlsx(dir.File(L"rich.xlsx"), book, error));
    // The return value is built before dir's destructor runs, so the file is read before it is
    // deleted.
    return ReadBytes(dir.File(L"rich.xlsx"));
}

Parts PartsOf(const std::string& file) {
    ZipArchive zip;
    std::string error;
    EXPECT_TRUE(zip.Open(file, error));
    Parts parts;
    // Exactly these eight parts are pulled out and later re-zipped; each is expected to exist in
    // the writer's output.
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
                             "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"})
        EXPECT_TRUE(zip.Extract(name, parts[name], error)) << name;
    return parts;
}

// Overwrites, deletes or inserts a few bytes, favouring the XML's own characters.
void Damage(std::string& text, std::mt19937& random) {
    static const char kBytes[] = "<>/=\"'&;:# 0123456789abcdefrsvtcx\xE4\xB8\xAD\x80\xFF";
    // Makes 1 to 4 edits; the loop stops early once erasing has emptied the text.
    int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t at = random() % text.size();
        // Picks a byte from the table, leaving out its terminating zero.
        char byte = kBytes[random() % (sizeof kBytes - 1)];
        switch (random() % 3) {
        case 0:
            text[at] = byte;
            break;
        case 1:
            // An erase that runs past the end is cut short by std::string::erase to what remains.
            text.erase(at, 1 + random() % 8);
            break;
        default:
            text.insert(at, 1, byte);
            break;
        }
    }
}

TEST(XlsxDamage, DamagedPartsReadOrFailWithAnError) {
    Parts original = PartsOf(RichWorkbookFile());
    // A fixed seed makes every run damage the same bytes, so a failing round number can be
    // reproduced.
    std::mt19937 random(20240305);
    TempDirectory dir;
    std::wstring path = dir.File(L"damaged.xlsx");
    int failed = 0;
    const int kRounds = 400;
    for (int round = 0; round < kRounds; ++round) {
        Parts parts = original;
        auto part = parts.begin();
        // One part per round, chosen by index, is damaged; the archive is rebuilt around it, so
        // the damage lands in the XML while the zip structure stays valid.
        std::advance(part, random() % parts.size());
        Damage(part->second, random);
        ASSERT_TRUE(WriteBytes(path, Zipped(parts)));
        XlsxWorkbook book;
        std::wstring error;
        bool read = ReadXlsx(path, book, error);
        if (!read) {
            EXPECT_FALSE(error.empty()) << "round " << round;
            ++failed;
        } else {
            // A read that succeeds must still have produced at least one sheet.
            EXPECT_FALSE(book.sheets.empty()) << "round " << round;
        }
    }
    // Most damage breaks the XML; some lands in text and is read.
    EXPECT_GT(failed, kRounds / 4);
}

TEST(XlsxDamage, DamagedOrTruncatedArchivesReadOrFailWithAnError) {
    const std::string original = RichWorkbookFile();
    std::mt19937 random(7);
    TempDirectory dir;
    std::wstring path = dir.File(L"damaged.xlsx");
    for (int round = 0; round < 300; ++round) {
        std::string bytes = original;
        // Every third round cuts the file to a random shorter length, possibly zero; the others
        // overwrite 1 to 5 random bytes, e.g. round 7 overwrites 3.
        if (round % 3 == 0)
            bytes.resize(random() % bytes.size());
        else
            for (int k = 0; k < 1 + round % 5; ++k)
                bytes[random() % bytes.size()] = static_cast<char>(random());
        ASSERT_TRUE(WriteBytes(path, bytes));
        XlsxWorkbook book;
        std::wstring error;
        // Success is accepted without checking the content; only a failure must carry an error
        // text.
        if (!ReadXlsx(path, book, error)) {
            EXPECT_FALSE(error.empty()) << "round " << round;
        }
    }
}

} // namespace
