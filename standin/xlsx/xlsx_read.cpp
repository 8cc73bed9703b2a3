// Reading a workbook file: the package, the workbook part, then styles, shared
// strings and each sheet. Nothing reaches the caller's workbook unless all of it read.
#include <cwctype>
#include <set>

#include "xlsx/file_bytes.h"
#include "xlsx/package_parts.h"
#include "xlsx/part_text.h"
#include "xlsx/password_attributes.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_part.h"
#include "xlsx/styles_part.h"
#include "xlsx/utf8.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xml_reader.h"
#include "xlsx/zip_archive.h"

namespace {

// A <sheet> entry of the workbook part: its display name and the relationship id that leads to its
// part.
struct SheetEntry {
    std::wstring name;
    std::string relationshipId;
};

struct WorkbookPart {
    std::vector<SheetEntry> sheets;
    XlsxWorkbookProtection protection;
    // Kept as read here; it is checked against the real sheet count only after all sheets have
    // loaded.
    long long activeTab = 0;
};

// Every start element is examined, and the first must be <workbook>. Sheets are collected in
// document order, which becomes tab order. An activeTab that does not parse within range falls
// back to 0 instead of failing the read.
bool ReadWorkbookPart(std::string_view text, WorkbookPart& out, std::string& error) {
    XmlReader xml(text);
    bool root = true;
    while (xml.Next()) {
        if (xml.node() != XmlReader::Node::StartElement)
            continue;
        std::string_view name = xml.name();
        if (root && name != "workbook") {
            error = "xl/workbook.xml is not a workbook";
            return false;
        }
        root = false;
        if (name == "sheet") {
            const std::string* sheetName = xml.Attribute("name");
            // The XML reader stores attribute names without their prefix, so this finds r:id.
            const std::string* id = xml.Attribute("id");
            if (!sheetName || !id) {
                error = "a sheet without a name or relationship in xl/workbook.xml";
                return false;
            }
            // Counted before each push, so the list never grows past kXlsxMaxSheets.
            if (out.sheets.size() >= kXlsxMaxSheets) {
                error = "too many sheets";
                return false;
            }
            out.sheets.push_back({DecodePartText(*sheetName), *id});
        } else if (name == "workbookProtection") {
            XlsxWorkbookProtection& p = out.protection;
            p.lockStructure = ParseBoolean(xml.Attribute("lockStructure"), false);
            p.lockWindows = ParseBoolean(xml.Attribute("lockWindows"), false);
            ReadPasswordAttributes(xml, kWorkbookPasswordAttributes, p.password);
        } else if (name == "workbookView") {
            const std::string* tab = xml.Attribute("activeTab");
            if (tab && !ParseInteger(*tab, 0, kXlsxMaxSheets, out.activeTab))
                out.activeTab = 0;
        }
    }
    if (xml.failed()) {
        error = "xl/workbook.xml: " + xml.error();
        return false;
    }
    if (out.sheets.empty()) {
        error = "the workbook has no sheets";
        return false;
    }
    return true;
}

// The content types say what each part is; the reader finds the parts through their
// relationships instead, but a package whose content types are not even XML is damaged.
bool CheckContentTypes(std::string_view text, std::string& error) {
    XmlReader xml(text);
    bool root = true;
    while (xml.Next()) {
        if (root && xml.node() == XmlReader::Node::StartElement && xml.name() != "Types") {
            error = "not a workbook: [Content_Types].xml lists no types";
            return false;
        }
        root = false;
    }
    if (xml.failed()) {
        error = "[Content_Types].xml: " + xml.error();
        return false;
    }
    return true;
}

// Upper-cases each character so that sheet names differing only in case count as repeats, the same
// folding the writer applies.
std::wstring Folded(const std::wstring& name) {
    std::wstring folded(name);
    for (wchar_t& c : folded)
        c = static_cast<wchar_t>(std::towupper(c));
    return folded;
}

class WorkbookReader {
  public:
    explicit WorkbookReader(const ZipArchive& zip) : zip_(zip) {}
    bool Read(XlsxWorkbook& book, std::string& error);

  private:
    // Checking presence first gives a plain "missing part" message rather than whatever the
    // archive would report.
    bool Part(const std::string& name, std::string& out, std::string& error) {
        if (!zip_.Contains(name)) {
            error = "missing part " + name;
            return false;
        }
        return zip_.Extract(name, out, error);
    }
    const ZipArchive& zip_;
};

bool WorkbookReader::Read(XlsxWorkbook& book, std::string& error) {
    std::string text;
    if (!zip_.Contains("[Content_Types].xml")) {
        error = "not a workbook: no [Content_Types].xml";
        return false;
    }
    if (!Part("[Content_Types].xml", text, error) || !CheckContentTypes(text, error))
        return false;
    std::vector<Relationship> packageRels;
    if (!Part("_rels/.rels", text, error) || !ReadRelationships(text, "", packageRels, error))
        return false;
    std::string workbookName;
    // If several relationships name a main document, the last one listed is used.
    for (const Relationship& r : packageRels)
        if (IsRelationshipType(r.type, kOfficeDocumentRelationship))
            workbookName = r.target;
    if (workbookName.empty()) {
        error = "not a workbook: the package names no main document";
        return false;
    }
    WorkbookPart workbook;
    if (!Part(workbookName, text, error) || !ReadWorkbookPart(text, workbook, error))
        return false;
    std::vector<Relationship> rels;
    std::string relsName = RelationshipsPartOf(workbookName);
    if (!Part(relsName, text, error) || !ReadRelationships(text, workbookName, rels, error))
        return false;

    // Styles are read before any sheet because each sheet part checks its style indices against
    // book.styles.size().
    for (const Relationship& r : rels) {
        if (IsRelationshipType(r.type, kStylesRelationship)) {
            if (!Part(r.target, text, error) || !ReadStylesPart(text, book.styles, error))
                return false;
        }
    }
    std::vector<std::wstring> strings;
    // Shared strings must also be loaded before the sheets, which refer to them by index.
    for (const Relationship& r : rels) {
        if (IsRelationshipType(r.type, kSharedStringsRelationship)) {
            if (!Part(r.target, text, error) || !ReadSharedStringsPart(text, strings, error))
                return false;
        }
    }

    // A single cell budget for the whole workbook, drawn down by every sheet part, so the total
    // over all sheets stays within kXlsxMaxCells.
    std::size_t budget = kXlsxMaxCells;
    std::set<std::wstring> names;
    for (const SheetEntry& entry : workbook.sheets) {
        XlsxSheet sheet;
        sheet.name = entry.name;
        if (sheet.name.empty() || !names.insert(Folded(sheet.name)).second) {
            error = "empty or repeated sheet name: " + Utf8FromWide(sheet.name);
            return false;
        }
        const Relationship* rel = nullptr;
        // There is no break here: if two relationships share an id, the last one wins.
        for (const Relationship& r : rels)
            if (r.id == entry.relationshipId)
                rel = &r;
        if (!rel) {
            error = "no part for sheet " + Utf8FromWide(sheet.name);
            return false;
        }
        // Chart and dialog sheets keep their place and name, with no cells.
        if (IsRelationshipType(rel->type, kWorksheetRelationship)) {
            if (!Part(rel->target, text, error))
                return false;
            std::string why;
            if (!ReadSheetPart(text, strings, book.styles.size(), sheet, budget, why)) {
                error = rel->target + ": " + why;
                return false;
            }
        }
        book.sheets.push_back(std::move(sheet));
    }
    book.protection = workbook.protection;
    // An activeTab past the last sheet, e.g. 5 in a three-sheet workbook, selects the first sheet
    // instead.
    book.activeSheet = static_cast<std::size_t>(workbook.activeTab) < book.sheets.size()
                           ? static_cast<std::size_t>(workbook.activeTab)
                           : 0;
    return true;
}

} // namespace

// The workbook is built in a local and moved into out only after everything has read. On failure
// the UTF-8 reason is converted and prefixed with the path.
bool ReadXlsx(const std::wstring& path, XlsxWorkbook& out, std::wstring& error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    ZipArchive zip;
    std::string why;
    XlsxWorkbook book;
    if (!zip.Open(bytes, why) || !WorkbookReader(zip).Read(book, why)) {
        error = path + L": " + WideFromUtf8(why);
        return false;
    }
    out = std::move(book);
    return true;
}
