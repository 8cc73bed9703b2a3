/*
 * Reads the shared strings part into a list indexed by position, and builds a new table for
 * writing. SharedStringTable hands out indices as sheets are written, so its part is complete only
 * after the last sheet's cells have been through IndexOf.
 */
#include "xlsx/shared_strings.h"

#include "xlsx/part_text.h"
#include "xlsx/xlsx_document.h"
#include "xlsx/xml_reader.h"
#include "xlsx/xml_writer.h"

bool ReadSharedStringsPart(std::string_view text, std::vector<std::wstring>& strings,
                           std::string& error) {
    XmlReader xml(text);
    while (xml.Next()) {
        if (xml.node() == XmlReader::Node::StartElement && xml.name() == "si") {
            // Appends to `strings`; the total is capped at kXlsxMaxCells.
            if (strings.size() >= kXlsxMaxCells) {
                error = "too many shared strings";
                return false;
            }
            strings.push_back(DecodePartText(xml.ReadInnerText("rPh")));
        }
    }
    if (xml.failed()) {
        error = "xl/sharedStrings.xml: " + xml.error();
        return false;
    }
    return true;
}

std::size_t SharedStringTable::IndexOf(const std::wstring& text) {
    // Every call counts toward "count", repeats included, while only new texts get a new index.
    // "a", "b", "a" give 0, 1, 0, with count 3 and uniqueCount 2.
    ++uses_;
    auto inserted = index_.emplace(text, order_.size());
    // Keys of a std::map do not move when other entries are added, so the stored pointer stays
    // valid for the table's life.
    if (inserted.second)
        order_.push_back(&inserted.first->first);
    return inserted.first->second;
}

void WriteTextElement(XmlWriter& xml, const std::wstring& text) {
    xml.Open("t");
    auto isSpace = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
    // Leading or trailing whitespace needs xml:space="preserve" to survive a reader's trimming.
    if (!text.empty() && (isSpace(text.front()) || isSpace(text.back())))
        xml.Attribute("xml:space", "preserve");
    xml.Text(EncodePartText(text)).Close();
}

std::string SharedStringTable::WritePart() const {
    XmlWriter xml;
    xml.Open("sst")
        .Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main")
        .Attribute("count", static_cast<long long>(uses_))
        .Attribute("uniqueCount", static_cast<long long>(order_.size()));
    for (const std::wstring* text : order_) {
        xml.Open("si");
        WriteTextElement(xml, *text);
        xml.Close();
    }
    xml.Close();
    return xml.str();
}
