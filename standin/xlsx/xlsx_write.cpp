// Writing a workbook file: checks the workbook, builds every part in memory, zips
// them, and only then replaces the file.
#include <cwctype>
#include <set>

#include "xlsx/cell_reference.h"
#include "xlsx/file_bytes.h"
#include "xlsx/package_parts.h"
#include "xlsx/part_text.h"
#include "xlsx/password_attributes.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_part.h"
#include "xlsx/styles_part.h"
#include "xlsx/utf8.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xml_writer.h"
#include "xlsx/zip_writer.h"

namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kOfficeRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct ContentType {
    const char* part;
    const char* type;
};

// Overrides for the parts every written package contains; ContentTypesPart adds one more per
// sheet.
constexpr ContentType kFixedParts[] = {
    {"/xl/workbook.xml",
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
    {"/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
    {"/xl/sharedStrings.xml",
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"},
};
constexpr const char* kWorksheetType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// True for a 1-based position inside the largest grid: (1048576, 16384) is the last cell, while
// (0, 1) is outside.
bool InArea(int row, int column) {
    return row >= 1 && row <= kXlsxMaxRows && column >= 1 && column <= kXlsxMaxColumns;
}

// An apostrophe is refused only at either end; one inside a name is doubled when the name is
// quoted, as FilterDatabaseText does.
bool IsValidSheetName(const std::wstring& name) {
    if (name.empty() || name.size() > 31 || name.front() == L'\'' || name.back() == L'\'')
        return false;
    return name.find_first_of(L":\\/?*[]") == std::wstring::npos;
}

// A workbook that the file could not represent, or that would read back differently,
// is refused before anything is written.
bool CheckWorkbook(const XlsxWorkbook& book, std::string& error) {
    // kXlsxMaxSheets is the same limit the reader enforces, so an accepted workbook is not refused
    // when read back.
    if (book.sheets.empty() || book.sheets.size() > kXlsxMaxSheets) {
        error = "a workbook needs between 1 and 1000 sheets";
        return false;
    }
    if (book.styles.empty() || book.styles.size() > kXlsxMaxStyles) {
        error = "bad style table";
        return false;
    }
    if (book.activeSheet >= book.sheets.size()) {
        error = "the active sheet is not in the workbook";
        return false;
    }
    std::set<std::wstring> names;
    for (const XlsxSheet& sheet : book.sheets) {
        // Folded the same way as the reader's Folded. Names such as "Data" and "DATA" are
        // therefore refused here rather than only when the file is read back.
        std::wstring folded(sheet.name);
        for (wchar_t& c : folded)
            c = static_cast<wchar_t>(std::towupper(c));
        std::string name = Utf8FromWide(sheet.name);
        if (!IsValidSheetName(sheet.name) || !names.insert(folded).second) {
            error = "bad or repeated sheet name: " + name;
            return false;
        }
        for (const auto& entry : sheet.cells) {
            if (!InArea(entry.first.row, entry.first.column) ||
                entry.second.style >= book.styles.size()) {
                error = "a cell outside the grid or with an unknown style in " + name;
                return false;
            }
        }
        for (const XlsxArea& a : sheet.merges) {
            if (!InArea(a.firstRow, a.firstColumn) || !InArea(a.lastRow, a.lastColumn) ||
                a.firstRow > a.lastRow || a.firstColumn > a.lastColumn) {
                error = "a merged range outside the grid in " + name;
                return false;
            }
        }
        for (const auto& width : sheet.columnWidths) {
            // Written as !(x >= 0) so a NaN width fails as well; widths from 0 to 255 characters
            // pass.
            if (width.first < 1 || width.first > kXlsxMaxColumns || !(width.second >= 0) ||
                width.second > 255) {
                error = "a column width outside the grid or out of range in " + name;
                return false;
            }
        }
        for (const auto& height : sheet.rowHeights) {
            // The same test for heights, 0 to 409.5 points, with NaN refused.
            if (height.first < 1 || height.first > kXlsxMaxRows || !(height.second >= 0) ||
                height.second > 409.5) {
                error = "a row height outside the grid or out of range in " + name;
                return false;
            }
        }
        // The set is ordered, so checking its smallest and largest rows covers every row in it.
        if (!sheet.hiddenRows.empty() &&
            (*sheet.hiddenRows.begin() < 1 || *sheet.hiddenRows.rbegin() > kXlsxMaxRows)) {
            error = "a hidden row outside the grid in " + name;
            return false;
        }
        XlsxArea filter;
        // FilterDatabaseText later parses the same text without checking the result, relying on
        // this test having passed.
        if (!sheet.autoFilter.empty() && !ParseAreaName(Utf8FromWide(sheet.autoFilter), filter)) {
            error = "bad filter range in " + name;
            return false;
        }
    }
    return true;
}

// Maps the 0-based index to a 1-based name: index 0 gives xl/worksheets/sheet1.xml. The content
// types, the workbook relationships and the zip entries all use this numbering.
std::string SheetPartName(std::size_t index) {
    return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

// The Defaults give every .rels and .xml part a type. The Overrides then give the specific types
// of the workbook, styles, shared strings and each sheet part, named with a leading slash.
std::string ContentTypesPart(std::size_t sheetCount) {
    XmlWriter xml;
    xml.Open("Types").Attribute("xmlns",
                                "http://schemas.openxmlformats.org/package/2006/content-types");
    xml.Open("Default")
        .Attribute("Extension", "rels")
        .Attribute("ContentType", "application/vnd.openxmlformats-package.relationships+xml")
        .Close();
    xml.Open("Default")
        .Attribute("Extension", "xml")
        .Attribute("ContentType", "application/xml")
        .Close();
    for (const ContentType& c : kFixedParts)
        xml.Open("Override").Attribute("PartName", c.part).Attribute("ContentType", c.type).Close();
    for (std::size_t i = 0; i < sheetCount; ++i)
        xml.Open("Override")
            .Attribute("PartName", "/" + SheetPartName(i))
            .Attribute("ContentType", kWorksheetType)
            .Close();
    xml.Close();
    return xml.str();
}

std::string PackageRelationshipsPart() {
    XmlWriter xml;
    xml.Open("Relationships").Attribute("xmlns", kRelationshipsNamespace);
    xml.Open("Relationship")
        .Attribute("Id", "rId1")
        .Attribute("Type", kOfficeDocumentRelationship)
        .Attribute("Target", "xl/workbook.xml")
        .Close();
    xml.Close();
    return xml.str();
}

// Sheets are rId1..rIdN, then the styles and the shared strings.
std::string WorkbookRelationshipsPart(std::size_t sheetCount) {
    XmlWriter xml;
    xml.Open("Relationships").Attribute("xmlns", kRelationshipsNamespace);
    // Targets are relative to the xl folder, so they name the same parts as SheetPartName.
    for (std::size_t i = 0; i < sheetCount; ++i)
        xml.Open("Relationship")
            .Attribute("Id", "rId" + std::to_string(i + 1))
            .Attribute("Type", kWorksheetRelationship)
            .Attribute("Target", "worksheets/sheet" + std::to_string(i + 1) + ".xml")
            .Close();
    // For three sheets the styles get rId4 and the shared strings rId5. The sheet ids must equal
    // the r:id values that WorkbookPart writes.
    xml.Open("Relationship")
        .Attribute("Id", "rId" + std::to_string(sheetCount + 1))
        .Attribute("Type", kStylesRelationship)
        .Attribute("Target", "styles.xml")
        .Close();
    xml.Open("Relationship")
        .Attribute("Id", "rId" + std::to_string(sheetCount + 2))
        .Attribute("Type", kSharedStringsRelationship)
        .Attribute("Target", "sharedStrings.xml")
        .Close();
    xml.Close();
    return xml.str();
}

void WriteWorkbookProtection(XmlWriter& xml, const XlsxWorkbookProtection& p) {
    // A protection equal to the default, with no locks and no password, writes no element at all.
    if (p == XlsxWorkbookProtection{})
        return;
    xml.Open("workbookProtection");
    WritePasswordAttributes(xml, kWorkbookPasswordAttributes, p.password);
    if (p.lockStructure)
        xml.Attribute("lockStructure", 1);
    if (p.lockWindows)
        xml.Attribute("lockWindows", 1);
    xml.Close();
}

// 'It''s'!$A$1:$B$5
std::string FilterDatabaseText(const XlsxSheet& sheet) {
    XlsxArea a;
    // The result is not checked because CheckWorkbook has already refused any filter text that
    // does not parse.
    ParseAreaName(Utf8FromWide(sheet.autoFilter), a);
    std::wstring quoted = L"'";
    for (wchar_t c : sheet.name)
        quoted += c == L'\'' ? std::wstring(L"''") : std::wstring(1, c);
    quoted += L"'!";
    auto absolute = [](int row, int column) {
        return "$" + ColumnLetters(column) + "$" + std::to_string(row);
    };
    // Only the quoted name, which may hold any character, goes through EncodePartText; the cell
    // part is plain ASCII and is appended as it is.
    return EncodePartText(quoted) + absolute(a.firstRow, a.firstColumn) + ":" +
           absolute(a.lastRow, a.lastColumn);
}

std::string WorkbookPart(const XlsxWorkbook& book) {
    XmlWriter xml;
    xml.Open("workbook")
        .Attribute("xmlns", kMainNamespace)
        .Attribute("xmlns:r", kOfficeRelationshipsNamespace);
    xml.Open("workbookPr").Close();
    WriteWorkbookProtection(xml, book.protection);
    xml.Open("bookViews").Open("workbookView");
    // Omitted for the first sheet; the reader treats a missing activeTab as 0.
    if (book.activeSheet != 0)
        xml.Attribute("activeTab", static_cast<long long>(book.activeSheet));
    xml.Close().Close();
    xml.Open("sheets");
    // sheetId and r:id both use the 1-based position, so the nth sheet points at rIdn from
    // WorkbookRelationshipsPart.
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        xml.Open("sheet")
            .Attribute("name", EncodePartText(book.sheets[i].name))
            .Attribute("sheetId", static_cast<long long>(i + 1))
            .Attribute("r:id", "rId" + std::to_string(i + 1))
            .Close();
    xml.Close();
    bool anyFilter = false;
    for (const XlsxSheet& sheet : book.sheets)
        anyFilter = anyFilter || !sheet.autoFilter.empty();
    if (anyFilter) {
        // Other applications find a sheet's filter range through this hidden name.
        xml.Open("definedNames");
        // localSheetId is the sheet's 0-based position, unlike the 1-based sheetId above.
        for (std::size_t i = 0; i < book.sheets.size(); ++i)
            if (!book.sheets[i].autoFilter.empty())
                xml.Open("definedName")
                    .Attribute("name", "_xlnm._FilterDatabase")
                    .Attribute("localSheetId", static_cast<long long>(i))
                    .Attribute("hidden", 1)
                    .Text(FilterDatabaseText(book.sheets[i]))
                    .Close();
        xml.Close();
    }
    xml.Close();
    return xml.str();
}

// Sheet parts are built first because they fill the shared string table, which can only be written
// once every sheet has added its texts. The && chain and the loop stop at the first Add that
// fails, leaving its message in error.
bool BuildPackage(const XlsxWorkbook& book, std::string& zipped, std::string& error) {
    SharedStringTable strings;
    std::vector<std::string> sheetParts;
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        sheetParts.push_back(WriteSheetPart(book.sheets[i], i == book.activeSheet, strings));
    ZipWriter zip;
    bool ok = zip.Add("[Content_Types].xml", ContentTypesPart(book.sheets.size()), error) &&
              zip.Add("_rels/.rels", PackageRelationshipsPart(), error) &&
              zip.Add("xl/workbook.xml", WorkbookPart(book), error) &&
              zip.Add("xl/_rels/workbook.xml.rels", WorkbookRelationshipsPart(book.sheets.size()),
                      error) &&
              zip.Add("xl/styles.xml", WriteStylesPart(book.styles), error) &&
              zip.Add("xl/sharedStrings.xml", strings.WritePart(), error);
    for (std::size_t i = 0; ok && i < sheetParts.size(); ++i)
        ok = zip.Add(SheetPartName(i), sheetParts[i], error);
    if (ok)
        zipped = zip.Finish();
    return ok;
}

} // namespace

// The file is touched only after the workbook has passed its checks and the whole package is in
// memory; ReplaceFileWith then puts it in place.
bool WriteXlsx(const std::wstring& path, const XlsxWorkbook& book, std::wstring& error) {
    std::string why;
    std::string zipped;
    if (!CheckWorkbook(book, why) || !BuildPackage(book, zipped, why)) {
        error = path + L": " + WideFromUtf8(why);
        return false;
    }
    return ReplaceFileWith(path, zipped, error);
}
