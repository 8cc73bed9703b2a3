/*
 * Appends an XML part to one string as calls arrive. Open writes "<name" and leaves the start tag
 * pending, so Attribute can add to it, and the next Open, Text or Close finishes it. A stack of
 * open names lets Close write the matching end tag, or "/>" when nothing was added inside.
 */
#include "xlsx/xml_writer.h"

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        // Attribute values would have their line breaks and tabs normalised away.
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        // A carriage return is escaped in text as well, because a parser would turn a literal one
        // into a line feed.
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
            break;
        }
    }
}

XmlWriter::XmlWriter() {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
}

void XmlWriter::EndStartTag() {
    if (startTagOpen_) {
        out_ += '>';
        startTagOpen_ = false;
    }
}

XmlWriter& XmlWriter::Open(std::string_view name) {
    EndStartTag();
    out_ += '<';
    out_ += name;
    open_.emplace_back(name);
    startTagOpen_ = true;
    return *this;
}

// Only valid while a start tag is pending, that is, straight after Open or another Attribute.
XmlWriter& XmlWriter::Attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscaped(out_, value, true);
    out_ += '"';
    return *this;
}

XmlWriter& XmlWriter::Attribute(std::string_view name, long long value) {
    return Attribute(name, std::to_string(value));
}

XmlWriter& XmlWriter::Text(std::string_view text) {
    EndStartTag();
    AppendEscaped(out_, text, false);
    return *this;
}

// Needs a matching Open, because the stack is popped without a check.
XmlWriter& XmlWriter::Close() {
    if (startTagOpen_) {
        out_ += "/>";
        startTagOpen_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
    return *this;
}

// Always writes both a start and an end tag, giving "<name></name>" for empty text, because Text
// ends the pending start tag.
XmlWriter& XmlWriter::Element(std::string_view name, std::string_view text) {
    Open(name);
    Text(text);
    EndStartTag();
    return Close();
}
