// Builds an XML part as UTF-8 text, escaping what must be escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class XmlWriter {
  public:
    XmlWriter(); // starts with the XML declaration

    XmlWriter& Open(std::string_view name); // "<name", attributes may follow
    XmlWriter& Attribute(std::string_view name, std::string_view value);
    XmlWriter& Attribute(std::string_view name, long long value);
    XmlWriter& Text(std::string_view text); // closes a pending start tag first
    XmlWriter& Close();                     // "/>" or "</name>"
    // Open, text, close in one.
    XmlWriter& Element(std::string_view name, std::string_view text);

    const std::string& str() const { return out_; }

  private:
    void EndStartTag();
    std::string out_;
    std::vector<std::string> open_;
    bool startTagOpen_ = false;
    bool hasContent_ = false;
};

// `text` with &, <, > and (for attributes) quotes as references.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);
