// A small pull reader for the XML of workbook parts: elements, attributes, text,
// character and the five predefined entity references, CDATA, comments and
// processing instructions. Document type declarations are refused, so no entity can
// expand. Names are reported without their namespace prefix. Input is UTF-8 (a
// UTF-16 part is converted first by the caller). Never reads past its input.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlReader {
  public:
    enum class Node { StartElement, EndElement, Text };

    explicit XmlReader(std::string_view utf8);

    // Moves to the next node; false at the end of the document or on an error
    // (failed() tells which). A self-closing element gives a start and an end.
    bool Next();

    Node node() const { return node_; }
    // Local name of the current start or end element.
    std::string_view name() const { return name_; }
    // Decoded text of the current text node.
    const std::string& text() const { return text_; }
    // Decoded value of an attribute of the current start element by local name, or null.
    const std::string* Attribute(std::string_view localName) const;
    // Number of open elements, the current start element included.
    int depth() const { return static_cast<int>(open_.size()); }

    // From a start element: the concatenated text of everything inside it, positioned
    // on its end element. Text of nested elements named `skip` is left out.
    std::string ReadInnerText(std::string_view skip = {});
    // From a start element: moves to its end element.
    void Skip();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    bool Fail(const char* why);
    bool ReadStartTag();
    bool ReadEndTag();
    bool ReadText();
    bool ReadName(std::string_view& out);
    bool DecodeInto(std::string_view raw, std::string& out);
    bool SkipPast(std::string_view terminator);

    std::string_view in_;
    std::size_t at_ = 0;
    Node node_ = Node::Text;
    std::string_view name_;
    std::string text_;
    std::vector<std::pair<std::string_view, std::string>> attributes_;
    std::vector<std::string_view> open_;
    bool pendingEnd_ = false;
    bool sawRoot_ = false;
    std::string error_;
};
