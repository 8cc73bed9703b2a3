// xl/sharedStrings.xml: the workbook's table of cell texts, each stored once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads every <si>: plain text, or the runs of a rich text concatenated; phonetic
// hints are left out.
bool ReadSharedStringsPart(std::string_view xml, std::vector<std::wstring>& strings,
                           std::string& error);

// Collects the texts of the cells being written, in first-use order.
class SharedStringTable {
  public:
    std::size_t IndexOf(const std::wstring& text);
    std::size_t uses() const { return uses_; }
    std::string WritePart() const;

  private:
    std::map<std::wstring, std::size_t> index_;
    std::vector<const std::wstring*> order_;
    std::size_t uses_ = 0;
};

// Appends <t> with the text, keeping its leading and trailing spaces.
class XmlWriter;
void WriteTextElement(XmlWriter& xml, const std::wstring& text);
