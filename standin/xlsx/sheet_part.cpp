/*
 * Reads a worksheet part into an XlsxSheet and writes one back. SheetReader walks the XML once,
 * dispatching each start element it knows. A cell's attributes and children are gathered in a
 * PendingCell, which FinishCell turns into a typed XlsxCell, looking up shared-string indices in
 * the list read earlier and spending the caller's cell budget. Writing goes through XmlWriter and
 * sends texts of cells without formulas to the SharedStringTable, whose own part is written
 * afterwards.
 */
#include "xlsx/sheet_part.h"

#include <algorithm>
#include <cmath>

#include "xlsx/cell_reference.h"
#include "xlsx/part_text.h"
#include "xlsx/password_attributes.h"
#include "xlsx/utf8.h"
#include "xlsx/xml_reader.h"
#include "xlsx/xml_writer.h"

namespace {

using Flag = bool XlsxSheetProtection::*;
struct ProtectionFlag {
    const char* attribute;
    Flag member;
};

// One table serves both reading and writing, so each protection flag uses the same attribute name
// in both directions.
constexpr ProtectionFlag kProtectionFlags[] = {
    {"sheet", &XlsxSheetProtection::sheet},
    {"objects", &XlsxSheetProtection::objects},
    {"scenarios", &XlsxSheetProtection::scenarios},
    {"formatCells", &XlsxSheetProtection::formatCells},
    {"formatColumns", &XlsxSheetProtection::formatColumns},
    {"formatRows", &XlsxSheetProtection::formatRows},
    {"insertColumns", &XlsxSheetProtection::insertColumns},
    {"insertRows", &XlsxSheetProtection::insertRows},
    {"insertHyperlinks", &XlsxSheetProtection::insertHyperlinks},
    {"deleteColumns", &XlsxSheetProtection::deleteColumns},
    {"deleteRows", &XlsxSheetProtection::deleteRows},
    {"selectLockedCells", &XlsxSheetProtection::selectLockedCells},
    {"sort", &XlsxSheetProtection::sort},
    {"autoFilter", &XlsxSheetProtection::autoFilter},
    {"pivotTables", &XlsxSheetProtection::pivotTables},
    {"selectUnlockedCells", &XlsxSheetProtection::selectUnlockedCells},
};

// The cell being read: its attributes, and the texts of its children.
struct PendingCell {
    // Row and column come from the cell's r reference, or from its position in the current row.
    int row = 0, column = 0;
    std::string type;
    std::uint32_t style = 0;
    // hasValue and hasInline tell a missing <v> or <is> apart from an empty one.
    bool hasValue = false;
    std::string value;
    std::string inlineText;
    bool hasInline = false;
    // hasFormula stays false for a shared formula's follower cell, whose <f> has no text.
    bool hasFormula = false;
    std::string formula;
};

class SheetReader {
  public:
    // Holds references only: the shared strings and the sheet must outlive the reader. The budget
    // is the caller's, so its decrements remain after the reader is gone.
    SheetReader(std::string_view text, const std::vector<std::wstring>& strings,
                std::size_t styleCount, XlsxSheet& sheet, std::size_t& budget)
        : xml_(text), strings_(strings), styleCount_(styleCount), sheet_(sheet), budget_(budget) {}

    bool Read(std::string& error);

  private:
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    bool OnRow();
    bool OnCell();
    bool FinishCell(const PendingCell& cell);
    bool OnColumn();
    bool OnMerge();
    void OnProtection();

    XmlReader xml_;
    const std::vector<std::wstring>& strings_;
    std::size_t styleCount_;
    XlsxSheet& sheet_;
    std::size_t& budget_;
    // row_ stays 0 until the first <row>. It is the row that cells without a reference fall in,
    // and lastColumn_ is the column of that row's latest cell.
    int row_ = 0;
    int lastColumn_ = 0;
    // Column ranges of a sane sheet do not overlap, so together they span the grid's
    // width at most; overlapping ones could make the reader loop for ever.
    long long columnSpanBudget_ = 4LL * kXlsxMaxColumns;
    std::string error_;
};

bool SheetReader::Read(std::string& error) {
    bool ok = true;
    // The loop stops at the first handler that fails. extLst content is skipped whole, so elements
    // named c or row inside an extension are not taken as sheet data.
    while (ok && xml_.Next()) {
        if (xml_.node() != XmlReader::Node::StartElement)
            continue;
        std::string_view name = xml_.name();
        if (name == "row")
            ok = OnRow();
        else if (name == "c")
            ok = OnCell();
        else if (name == "col")
            ok = OnColumn();
        else if (name == "mergeCell")
            ok = OnMerge();
        else if (name == "sheetProtection")
            OnProtection();
        else if (name == "autoFilter" && xml_.Attribute("ref"))
            sheet_.autoFilter = WideFromUtf8(*xml_.Attribute("ref"));
        else if (name == "extLst")
            xml_.Skip();
    }
    // An XML error replaces any handler error, including the bare false OnCell returns after a
    // failed read.
    if (xml_.failed())
        error_ = xml_.error();
    error = error_;
    return error_.empty();
}

bool SheetReader::OnRow() {
    // A row without r follows the previous one: after row 4 comes row 5, and a first row without r
    // is row 1.
    long long r = row_ + 1;
    if (const std::string* text = xml_.Attribute("r"))
        if (!ParseInteger(*text, 1, kXlsxMaxRows, r))
            return Fail("row number out of range: " + *text);
    // Only an implicit row number can get past the limit here, since an explicit r is
    // range-checked by ParseInteger.
    if (r > kXlsxMaxRows)
        return Fail("too many rows");
    row_ = static_cast<int>(r);
    lastColumn_ = 0;
    double height = 0;
    const std::string* ht = xml_.Attribute("ht");
    // A height counts only when customHeight is true and the height lies between 0 and 409.5;
    // otherwise the row keeps the default.
    if (ParseBoolean(xml_.Attribute("customHeight"), false) && ht && ParseNumber(*ht, height) &&
        height >= 0 && height <= 409.5)
        sheet_.rowHeights[row_] = height;
    if (ParseBoolean(xml_.Attribute("hidden"), false))
        sheet_.hiddenRows.insert(row_);
    return true;
}

bool SheetReader::OnCell() {
    PendingCell cell;
    // A <c> before any <row> has no row to belong to.
    if (row_ == 0)
        return Fail("a cell outside a row");
    if (const std::string* ref = xml_.Attribute("r")) {
        if (!ParseCellName(*ref, cell.row, cell.column))
            return Fail("bad or out-of-range cell reference: " + *ref);
    } else {
        // Without r, the cell goes one column past the previous cell in the row: after B3, the
        // next unreferenced cell is C3. An explicit reference is taken as it stands, even for
        // another row.
        cell.row = row_;
        cell.column = lastColumn_ + 1;
        if (cell.column > kXlsxMaxColumns)
            return Fail("too many columns");
    }
    lastColumn_ = cell.column;
    if (const std::string* type = xml_.Attribute("t"))
        cell.type = *type;
    if (const std::string* style = xml_.Attribute("s")) {
        long long s = 0;
        // An index that does not parse, or is above 2^30, fails the read. One that is merely at or
        // past styleCount_ becomes 0.
        if (!ParseInteger(*style, 0, 1 << 30, s))
            return Fail("bad cell style index: " + *style);
        // An index past the table names no format; the cell keeps the default one.
        cell.style = static_cast<std::size_t>(s) < styleCount_ ? static_cast<std::uint32_t>(s) : 0;
    }
    // Children are read until an end element at a depth below the <c>'s own, which closes the
    // cell. Unknown children are skipped with their content.
    int base = xml_.depth();
    while (xml_.Next()) {
        if (xml_.node() == XmlReader::Node::EndElement) {
            if (xml_.depth() < base)
                break;
            continue;
        }
        if (xml_.node() != XmlReader::Node::StartElement)
            continue;
        std::string_view name = xml_.name();
        if (name == "v") {
            cell.hasValue = true;
            cell.value = xml_.ReadInnerText();
        } else if (name == "f") {
            const std::string* kind = xml_.Attribute("t");
            // Texts are kept raw here and decoded only in FinishCell, once the type is known.
            cell.formula = xml_.ReadInnerText();
            // A shared formula's other cells carry no text of their own; they keep
            // their cached values only.
            cell.hasFormula = !(kind && *kind == "shared" && cell.formula.empty());
        } else if (name == "is") {
            cell.hasInline = true;
            cell.inlineText = xml_.ReadInnerText("rPh");
        } else {
            xml_.Skip();
        }
    }
    if (xml_.failed())
        return false;
    return FinishCell(cell);
}

bool SheetReader::FinishCell(const PendingCell& pending) {
    XlsxCell cell;
    cell.style = pending.style;
    if (pending.hasFormula)
        cell.formula = DecodePartText(pending.formula);
    const std::string& t = pending.type;
    // An inline string takes its text from <is> and ignores <v>; without <is>, the cell has no
    // value.
    if (t == "inlineStr") {
        if (pending.hasInline)
            cell.value = XlsxValue::Text(DecodePartText(pending.inlineText));
    } else if (!pending.hasValue || (pending.value.empty() && t != "str")) {
        // No cached value: an empty cell, perhaps formatted, perhaps with a formula.
    } else if (t == "s") {
        // The upper bound is size - 1, so with no shared strings every index fails. "3" against
        // four strings picks the fourth.
        long long index = 0;
        if (!ParseInteger(pending.value, 0, static_cast<long long>(strings_.size()) - 1, index))
            return Fail("shared string index out of range: " + pending.value);
        cell.value = XlsxValue::Text(strings_[static_cast<std::size_t>(index)]);
    } else if (t == "b") {
        // Any boolean text other than "1" or "true" reads as false, with no error.
        cell.value = XlsxValue::Boolean(pending.value == "1" || pending.value == "true");
    } else if (t == "e") {
        // Error values keep their text as it stands, without _x escape decoding.
        cell.value = XlsxValue::Error(WideFromUtf8(pending.value));
    } else if (t == "str" || t == "d") {
        // "d" cells keep their text as text, not as a number.
        cell.value = XlsxValue::Text(DecodePartText(pending.value));
    } else if (t.empty() || t == "n") {
        double number = 0;
        if (!ParseNumber(pending.value, number))
            return Fail("bad number in " + CellName(pending.row, pending.column) + ": " +
                        pending.value);
        cell.value = XlsxValue::Number(number);
    } else {
        return Fail("unknown cell type: " + t);
    }
    // A cell with no value, no formula and style 0 carries nothing, so it is dropped without
    // spending budget.
    if (cell.value.kind == XlsxValueKind::Empty && cell.formula.empty() && cell.style == 0)
        return true;
    // A reference seen twice replaces the earlier cell and is budgeted once. The budget is checked
    // only after the insertion.
    auto inserted = sheet_.cells.insert_or_assign({pending.row, pending.column}, std::move(cell));
    if (inserted.second) {
        if (budget_ == 0)
            return Fail("too many cells");
        --budget_;
    }
    return true;
}

bool SheetReader::OnColumn() {
    long long first = 0, last = 0;
    const std::string* min = xml_.Attribute("min");
    const std::string* max = xml_.Attribute("max");
    // min is the lower bound passed for max, so max below min fails.
    if (!min || !max || !ParseInteger(*min, 1, kXlsxMaxColumns, first) ||
        !ParseInteger(*max, first, kXlsxMaxColumns, last))
        return Fail("bad column range");
    // The span is charged even when no width is set: min 2, max 4 costs 3.
    columnSpanBudget_ -= last - first + 1;
    if (columnSpanBudget_ < 0)
        return Fail("too many column ranges");
    double width = 0;
    const std::string* w = xml_.Attribute("width");
    // A width outside 0 to 255 is ignored, but its range has still been charged.
    if (w && ParseNumber(*w, width) && width >= 0 && width <= 255)
        for (long long c = first; c <= last; ++c)
            sheet_.columnWidths[static_cast<int>(c)] = width;
    return true;
}

bool SheetReader::OnMerge() {
    const std::string* ref = xml_.Attribute("ref");
    XlsxArea area;
    if (!ref || !ParseAreaName(*ref, area))
        return Fail("bad merged range");
    // Ranges arrive normalised by ParseAreaName and are not checked against each other.
    if (sheet_.merges.size() >= kXlsxMaxCells)
        return Fail("too many merged ranges");
    sheet_.merges.push_back(area);
    return true;
}

void SheetReader::OnProtection() {
    XlsxSheetProtection& p = sheet_.protection;
    // An absent flag attribute keeps the member's current value, which on a new sheet is its
    // default.
    for (const ProtectionFlag& flag : kProtectionFlags)
        p.*flag.member = ParseBoolean(xml_.Attribute(flag.attribute), p.*flag.member);
    ReadPasswordAttributes(xml_, kSheetPasswordAttributes, p.password);
}

} // namespace

bool ReadSheetPart(std::string_view xml, const std::vector<std::wstring>& sharedStrings,
                   std::size_t styleCount, XlsxSheet& sheet, std::size_t& cellBudget,
                   std::string& error) {
    return SheetReader(xml, sharedStrings, styleCount, sheet, cellBudget).Read(error);
}

namespace {

void WriteCell(XmlWriter& xml, int row, int column, const XlsxCell& cell,
               SharedStringTable& strings) {
    // Style 0 is the default and is left out.
    xml.Open("c").Attribute("r", CellName(row, column));
    if (cell.style != 0)
        xml.Attribute("s", static_cast<long long>(cell.style));
    const XlsxValue& v = cell.value;
    bool formula = !cell.formula.empty();
    // Only a number can be non-finite; every other kind counts as finite.
    bool finite = v.kind != XlsxValueKind::Number || std::isfinite(v.number);
    switch (v.kind) {
    case XlsxValueKind::Empty:
    case XlsxValueKind::Number:
        if (!finite)
            xml.Attribute("t", "e");
        break;
    case XlsxValueKind::Text:
        // A formula's text result is cached inline as "str"; a plain text cell stores a shared
        // string index as "s".
        xml.Attribute("t", formula ? "str" : "s");
        break;
    case XlsxValueKind::Boolean:
        xml.Attribute("t", "b");
        break;
    case XlsxValueKind::Error:
        xml.Attribute("t", "e");
        break;
    }
    // <f> is written before <v>.
    if (formula)
        xml.Element("f", EncodePartText(cell.formula));
    switch (v.kind) {
    case XlsxValueKind::Empty:
        break;
    case XlsxValueKind::Number:
        // A file cannot hold infinities or NaN; they are what #NUM! means.
        xml.Element("v", finite ? NumberText(v.number) : "#NUM!");
        break;
    case XlsxValueKind::Text:
        if (formula)
            xml.Element("v", EncodePartText(v.text));
        else
            xml.Element("v", std::to_string(strings.IndexOf(v.text)));
        break;
    case XlsxValueKind::Boolean:
        xml.Element("v", v.boolean ? "1" : "0");
        break;
    case XlsxValueKind::Error:
        xml.Element("v", Utf8FromWide(v.text));
        break;
    }
    xml.Close();
}

void WriteColumns(XmlWriter& xml, const std::map<int, double>& widths) {
    if (widths.empty())
        return;
    xml.Open("cols");
    for (auto it = widths.begin(); it != widths.end();) {
        int first = it->first;
        double width = it->second;
        int last = first;
        auto next = std::next(it);
        // Neighbouring columns of equal width share one <col>: widths {2: 10, 3: 10, 5: 10} give
        // ranges 2 to 3 and 5 to 5.
        while (next != widths.end() && next->first == last + 1 && next->second == width) {
            last = next->first;
            ++next;
        }
        xml.Open("col")
            .Attribute("min", first)
            .Attribute("max", last)
            .Attribute("width", NumberText(width))
            .Attribute("customWidth", 1)
            .Close();
        it = next;
    }
    xml.Close();
}

void WriteProtection(XmlWriter& xml, const XlsxSheetProtection& p) {
    // An all-default protection writes no element at all.
    if (p == XlsxSheetProtection{})
        return;
    xml.Open("sheetProtection");
    WritePasswordAttributes(xml, kSheetPasswordAttributes, p.password);
    XlsxSheetProtection defaults;
    // Only flags that differ from the defaults are written. The reader keeps the current value for
    // absent attributes, so reading into a default protection restores the same flags.
    for (const ProtectionFlag& flag : kProtectionFlags)
        if (p.*flag.member != defaults.*flag.member)
            xml.Attribute(flag.attribute, p.*flag.member ? 1 : 0);
    xml.Close();
}

} // namespace

std::string WriteSheetPart(const XlsxSheet& sheet, bool selected, SharedStringTable& strings) {
    XmlWriter xml;
    xml.Open("worksheet")
        .Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main")
        .Attribute("xmlns:r",
                   "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    if (!sheet.cells.empty()) {
        // Starts from the opposite extremes so the first cell sets both bounds; cells at B2 and D7
        // give "B2:D7".
        XlsxArea used{kXlsxMaxRows, kXlsxMaxColumns, 1, 1};
        for (const auto& entry : sheet.cells) {
            used.firstRow = std::min(used.firstRow, entry.first.row);
            used.lastRow = std::max(used.lastRow, entry.first.row);
            used.firstColumn = std::min(used.firstColumn, entry.first.column);
            used.lastColumn = std::max(used.lastColumn, entry.first.column);
        }
        xml.Open("dimension").Attribute("ref", AreaName(used)).Close();
    }
    xml.Open("sheetViews").Open("sheetView");
    if (selected)
        xml.Attribute("tabSelected", 1);
    xml.Attribute("workbookViewId", 0).Close().Close();
    WriteColumns(xml, sheet.columnWidths);

    // Rows appear when they hold cells, or have a height, or are hidden.
    std::set<int> rows(sheet.hiddenRows);
    // Rows with a height join the hidden ones in one set; rows that hold cells come from the cell
    // walk below.
    for (const auto& height : sheet.rowHeights)
        rows.insert(height.first);
    xml.Open("sheetData");
    auto cell = sheet.cells.begin();
    auto nextRow = rows.begin();
    // Merges the cells, whose keys the loop takes in row order, with the extra rows. Each turn
    // picks the lower of the next cell's row and the next extra row, and 0, which no row has,
    // means both are used up. Cells in rows 2 and 5 plus hidden row 3 give rows 2, 3, 5.
    for (;;) {
        int row = 0;
        if (cell != sheet.cells.end())
            row = cell->first.row;
        if (nextRow != rows.end() && (row == 0 || *nextRow < row))
            row = *nextRow;
        if (row == 0)
            break;
        // Extra rows up to this one are passed, so a row with both cells and a height is written
        // only once.
        while (nextRow != rows.end() && *nextRow <= row)
            ++nextRow;
        xml.Open("row").Attribute("r", row);
        auto height = sheet.rowHeights.find(row);
        if (height != sheet.rowHeights.end())
            xml.Attribute("ht", NumberText(height->second)).Attribute("customHeight", 1);
        if (sheet.hiddenRows.count(row))
            xml.Attribute("hidden", 1);
        // Takes every following cell of this row, in key order.
        for (; cell != sheet.cells.end() && cell->first.row == row; ++cell)
            WriteCell(xml, row, cell->first.column, cell->second, strings);
        xml.Close();
    }
    xml.Close();
    // sheetProtection, autoFilter and mergeCells follow sheetData in this order, as the worksheet
    // schema's element sequence requires.
    WriteProtection(xml, sheet.protection);
    if (!sheet.autoFilter.empty())
        xml.Open("autoFilter").Attribute("ref", Utf8FromWide(sheet.autoFilter)).Close();
    if (!sheet.merges.empty()) {
        xml.Open("mergeCells").Attribute("count", static_cast<long long>(sheet.merges.size()));
        for (const XlsxArea& area : sheet.merges)
            xml.Open("mergeCell").Attribute("ref", AreaName(area)).Close();
        xml.Close();
    }
    xml.Close();
    return xml.str();
}
