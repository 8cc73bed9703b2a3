/*
 * Pulls XML one event at a time from a UTF-8 buffer; each Next call yields a start element, an end
 * element or a text node. A stack of open qualified names makes end tags match their start tags.
 * An end event is produced after every self-closing tag. Entities and numeric references are
 * decoded, and comments and processing instructions are skipped. The first failure is final: Fail
 * keeps its message, and Next returns false from then on.
 */
#include "xlsx/xml_reader.h"

#include "xlsx/utf8.h"

namespace {

// Deeper nesting than any workbook part has; stops a hostile part from growing the
// element stack without bound.
constexpr std::size_t kMaxDepth = 256;
// More attributes than any element of a workbook part carries; each costs memory.
constexpr std::size_t kMaxAttributes = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every byte from 0x80 up counts as a name character, so names with UTF-8 letters pass without
// being decoded.
bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
}

// Drops any prefix without resolving namespaces: "r:id" becomes "id", and "x:sheet" becomes
// "sheet".
std::string_view LocalName(std::string_view qualified) {
    std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

} // namespace

// A UTF-8 byte order mark at the very start is skipped.
XmlReader::XmlReader(std::string_view utf8) : in_(utf8) {
    if (in_.substr(0, 3) == "\xEF\xBB\xBF")
        at_ = 3;
}

// Only the first failure is recorded, with the byte offset reached; later calls just return false.
bool XmlReader::Fail(const char* why) {
    if (error_.empty())
        error_ = std::string("broken XML: ") + why + " at byte " + std::to_string(at_);
    return false;
}

bool XmlReader::SkipPast(std::string_view terminator) {
    std::size_t found = in_.find(terminator, at_);
    if (found == std::string_view::npos)
        return Fail("unterminated markup");
    at_ = found + terminator.size();
    return true;
}

bool XmlReader::Next() {
    if (failed())
        return false;
    // The self-closing tag was already reported as a start element; this call reports its end and
    // pops it from the stack.
    if (pendingEnd_) {
        pendingEnd_ = false;
        node_ = Node::EndElement;
        open_.pop_back();
        return true;
    }
    for (;;) {
        // Running out of input ends cleanly only after a root element has been seen and every
        // element has closed.
        if (at_ >= in_.size()) {
            if (!open_.empty())
                return Fail("the document ends inside an element");
            if (!sawRoot_)
                return Fail("no root element");
            return false;
        }
        if (in_[at_] != '<') {
            if (open_.empty()) {
                // Only white space may stand outside the root element.
                if (!IsSpace(in_[at_]))
                    return Fail("text outside the root element");
                ++at_;
                continue;
            }
            return ReadText();
        }
        std::string_view rest = in_.substr(at_);
        // Comments and processing instructions produce no event; the loop continues to the next
        // node.
        if (rest.substr(0, 4) == "<!--") {
            at_ += 4;
            if (!SkipPast("-->"))
                return false;
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            if (open_.empty())
                return Fail("CDATA outside the root element");
            // CDATA text is kept raw, without entity decoding, and at_ - 3 leaves the "]]>"
            // terminator out.
            std::size_t start = at_ + 9;
            at_ = start;
            if (!SkipPast("]]>"))
                return false;
            text_.assign(in_.substr(start, at_ - 3 - start));
            node_ = Node::Text;
            return true;
        } else if (rest.substr(0, 2) == "<?") {
            at_ += 2;
            if (!SkipPast("?>"))
                return false;
        } else if (rest.substr(0, 2) == "<!") {
            // Any other <! markup, including a DOCTYPE, is refused, so declarations are never
            // read.
            return Fail("document type declarations are not accepted");
        } else if (rest.substr(0, 2) == "</") {
            return ReadEndTag();
        } else {
            return ReadStartTag();
        }
    }
}

bool XmlReader::ReadName(std::string_view& out) {
    std::size_t start = at_;
    while (at_ < in_.size() && IsNameChar(in_[at_]))
        ++at_;
    if (at_ == start)
        return Fail("a name was expected");
    out = in_.substr(start, at_ - start);
    return true;
}

bool XmlReader::ReadStartTag() {
    // Once the root has closed, no further element may start.
    if (open_.empty() && sawRoot_)
        return Fail("a second root element");
    if (open_.size() >= kMaxDepth)
        return Fail("elements nested too deeply");
    ++at_;
    std::string_view qualified;
    if (!ReadName(qualified))
        return false;
    // Attributes belong to the latest start tag and stay readable until the next one clears them.
    attributes_.clear();
    for (;;) {
        std::size_t before = at_;
        while (at_ < in_.size() && IsSpace(in_[at_]))
            ++at_;
        if (at_ >= in_.size())
            return Fail("unterminated start tag");
        if (in_[at_] == '>') {
            ++at_;
            break;
        }
        if (in_.substr(at_, 2) == "/>") {
            at_ += 2;
            pendingEnd_ = true;
            break;
        }
        // If no white space was consumed since the previous attribute, as in a="1"b="2", the tag
        // is rejected.
        if (at_ == before)
            return Fail("white space expected between attributes");
        std::string_view attribute;
        if (!ReadName(attribute))
            return false;
        while (at_ < in_.size() && IsSpace(in_[at_]))
            ++at_;
        if (at_ >= in_.size() || in_[at_] != '=')
            return Fail("'=' expected after an attribute name");
        ++at_;
        while (at_ < in_.size() && IsSpace(in_[at_]))
            ++at_;
        if (at_ >= in_.size() || (in_[at_] != '"' && in_[at_] != '\''))
            return Fail("a quoted attribute value was expected");
        // The value ends at the next quote of the same kind, so the other kind may appear inside
        // it.
        char quote = in_[at_++];
        std::size_t end = in_.find(quote, at_);
        if (end == std::string_view::npos)
            return Fail("unterminated attribute value");
        std::string_view raw = in_.substr(at_, end - at_);
        if (raw.find('<') != std::string_view::npos)
            return Fail("'<' inside an attribute value");
        std::string value;
        if (!DecodeInto(raw, value))
            return false;
        at_ = end + 1;
        if (attributes_.size() >= kMaxAttributes)
            return Fail("too many attributes");
        // Stored under local names, so Attribute("id") finds r:id.
        attributes_.emplace_back(LocalName(attribute), std::move(value));
    }
    sawRoot_ = true;
    // The qualified name goes on the stack, so the end tag must repeat it exactly, prefix
    // included.
    open_.push_back(qualified);
    name_ = LocalName(qualified);
    node_ = Node::StartElement;
    return true;
}

bool XmlReader::ReadEndTag() {
    at_ += 2;
    std::string_view qualified;
    if (!ReadName(qualified))
        return false;
    while (at_ < in_.size() && IsSpace(in_[at_]))
        ++at_;
    if (at_ >= in_.size() || in_[at_] != '>')
        return Fail("unterminated end tag");
    ++at_;
    if (open_.empty() || open_.back() != qualified)
        return Fail("mismatched end tag");
    open_.pop_back();
    name_ = LocalName(qualified);
    node_ = Node::EndElement;
    return true;
}

bool XmlReader::ReadText() {
    // Text runs to the next '<' or to the end of input. If the input ends inside an element, the
    // following Next call reports it.
    std::size_t end = in_.find('<', at_);
    if (end == std::string_view::npos)
        end = in_.size();
    std::string_view raw = in_.substr(at_, end - at_);
    at_ = end;
    text_.clear();
    if (!DecodeInto(raw, text_))
        return false;
    node_ = Node::Text;
    return true;
}

bool XmlReader::DecodeInto(std::string_view raw, std::string& out) {
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            break;
        }
        out.append(raw.substr(i, amp - i));
        std::size_t semi = raw.find(';', amp);
        // The & and ; may be at most 12 bytes apart, enough for "&#x10FFFF;"; a lone & fails.
        if (semi == std::string_view::npos || semi - amp > 12)
            return Fail("bad entity reference");
        std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
        if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "amp") {
            out += '&';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else if (entity.size() >= 2 && entity[0] == '#') {
            // Only a lower-case x marks hex, so "&#X41;" fails as a bad reference when 'X' is read
            // as a digit.
            bool hex = entity[1] == 'x';
            std::string_view digits = entity.substr(hex ? 2 : 1);
            if (digits.empty())
                return Fail("bad character reference");
            char32_t c = 0;
            for (char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                if (v < 0)
                    return Fail("bad character reference");
                c = c * (hex ? 16 : 10) + v;
                // Checked after every digit, so a long reference is refused before the value can
                // overflow.
                if (c > 0x10FFFF)
                    return Fail("character reference out of range");
            }
            // A reference to NUL is refused, so decoded text never contains a zero character.
            if (c == 0)
                return Fail("character reference to NUL");
            AppendUtf8(out, c);
        } else {
            return Fail("unknown entity");
        }
        i = semi + 1;
    }
    return true;
}

// Returns the first attribute with that local name, or null. The pointer stays valid only until
// the next start tag clears the list.
const std::string* XmlReader::Attribute(std::string_view localName) const {
    for (const auto& a : attributes_)
        if (a.first == localName)
            return &a.second;
    return nullptr;
}

// Collects all text inside the current element, dropping the whole subtree of any element whose
// local name equals skip. skipping holds the depth at which skipping began and resets once an end
// event takes the depth below it. The loop stops at the end event that closes the element the
// reader stood on.
std::string XmlReader::ReadInnerText(std::string_view skip) {
    std::string result;
    int base = depth();
    int skipping = 0;
    while (Next()) {
        if (node_ == Node::EndElement) {
            if (depth() < base)
                break;
            if (skipping && depth() < skipping)
                skipping = 0;
        } else if (node_ == Node::StartElement) {
            if (!skipping && !skip.empty() && name_ == skip)
                skipping = depth();
        } else if (!skipping) {
            result += text_;
        }
    }
    return result;
}

// Consumes everything up to and including the end of the element the reader stands on.
void XmlReader::Skip() {
    int base = depth();
    while (Next())
        if (node_ == Node::EndElement && depth() < base)
            break;
}
