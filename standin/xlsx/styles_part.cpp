/*
 * Converts between the styles XML and a vector of XlsxStyle, with one entry per cellXfs record.
 * Reading walks the XML once and collects custom number formats, fonts, solid fill colours and xf
 * records into local tables, choosing the table by the current depth-2 section. It then resolves
 * each xf's ids against those tables. Writing works the other way: maps remove duplicate fonts,
 * fill colours and non-portable number formats and hand out ids in first-seen order. These tables
 * are then emitted inside a fixed skeleton of one border, one cell-style xf and a Normal cell
 * style.
 */
#include "xlsx/styles_part.h"

#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "xlsx/part_text.h"
#include "xlsx/utf8.h"
#include "xlsx/xml_reader.h"
#include "xlsx/xml_writer.h"

namespace {

// Pairs a horizontal-alignment attribute text with its object-model constant; both conversions
// below search kAlignments linearly.
struct AlignmentName {
    const char* name;
    int value;
};

constexpr AlignmentName kAlignments[] = {
    {"general", kXlGeneral}, {"left", kXlLeft},       {"center", kXlCenter},
    {"right", kXlRight},     {"justify", kXlJustify}, {"distributed", kXlDistributed},
};

// A null name (attribute absent) and any name not in the table both give kXlGeneral.
int AlignmentFromName(const std::string* name) {
    if (name)
        for (const AlignmentName& a : kAlignments)
            if (*name == a.name)
                return a.value;
    // Alignments the object model has no constant for here (fill, centerContinuous)
    // read as general.
    return kXlGeneral;
}

// A value not in the table is written as "general", so it reads back as kXlGeneral rather than as
// itself.
const char* AlignmentNameOf(int value) {
    for (const AlignmentName& a : kAlignments)
        if (a.value == value)
            return a.name;
    return "general";
}

// The default indexed palette, as 0xRRGGBB.
constexpr std::uint32_t kIndexedColors[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The default theme's colours in the order styles number them (light 1 first).
constexpr std::uint32_t kThemeColors[] = {
    0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0x9BBB59,
    0xC0504D, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080,
};

// A <color>/<fgColor> element's colour as 0x00BBGGRR; `fallback` when it names none.
std::uint32_t ColorOf(const XmlReader& xml, std::uint32_t fallback) {
    // Shared by the indexed and theme branches as ParseInteger's output.
    long long n = 0;
    // The first attribute found decides the colour, in the order rgb, indexed, theme; a later
    // attribute is never consulted once an earlier one is present, even if that one is invalid.
    if (const std::string* rgb = xml.Attribute("rgb")) {
        std::uint32_t argb = 0;
        std::size_t digits = 0;
        for (char c : *rgb) {
            int v = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (v < 0)
                return fallback;
            // Each hex digit shifts in four bits. With 8 digits the top byte is alpha, which
            // XlsxColorFromArgb drops. For example, "FF112233" gives 0xFF112233, which becomes
            // 0x00332211.
            argb = argb << 4 | static_cast<std::uint32_t>(v);
            ++digits;
        }
        // An empty string, or any length other than 6 or 8, gives the fallback. Longer strings
        // lose their high digits in the 32-bit shift, but they are rejected here anyway.
        if (digits != 6 && digits != 8)
            return fallback;
        return XlsxColorFromArgb(argb);
    }
    if (const std::string* indexed = xml.Attribute("indexed")) {
        // Indexes the 64-entry palette only when the text parses within 0 to 63; any other value
        // yields the fallback.
        if (ParseInteger(*indexed, 0, 63, n))
            return XlsxColorFromArgb(kIndexedColors[n]);
        return fallback; // 64, 65: the system's own foreground and background
    }
    // Theme indexes are limited to the 12 entries of kThemeColors.
    if (const std::string* theme = xml.Attribute("theme"))
        if (ParseInteger(*theme, 0, 11, n))
            return XlsxColorFromArgb(kThemeColors[n]);
    return fallback;
}

// These defaults stand for a <font> whose child elements are absent or rejected.
struct FontRecord {
    std::wstring name = L"宋体";
    double size = 11;
    std::uint32_t color = 0;
    bool bold = false;
};

// Ids stay 0 when their attribute is missing or invalid, so such an xf uses the first font, fill
// or format.
struct XfRecord {
    long long numFmtId = 0, fontId = 0, fillId = 0;
    int alignment = kXlGeneral;
};

// Missing, unparsable or out-of-range (0 to 2^30) text yields 0 instead of failing the read.
long long IdAttribute(const XmlReader& xml, const char* name) {
    long long v = 0;
    const std::string* text = xml.Attribute(name);
    return text && ParseInteger(*text, 0, 1 << 30, v) ? v : 0;
}

} // namespace

// On any failure `error` is set and `styles` is left as it was, because it is cleared only after
// the whole part has parsed.
bool ReadStylesPart(std::string_view text, std::vector<XlsxStyle>& styles, std::string& error) {
    std::map<long long, std::wstring> numberFormats;
    std::vector<FontRecord> fonts;
    std::vector<std::optional<std::uint32_t>> fills;
    std::vector<XfRecord> xfs;
    XmlReader xml(text);
    // Holds the name of the latest depth-2 element, so a child counts only inside its own list.
    // For example, an <xf> under cellStyleXfs is skipped because section is "cellStyleXfs", not
    // "cellXfs".
    std::string section; // the list element we are inside
    bool inPatternFill = false;
    bool solid = false;
    // The check runs before each insertion, so a table holds at most kXlsxMaxStyles entries; one
    // more fails the whole read.
    auto tooMany = [&](std::size_t count) {
        if (count < kXlsxMaxStyles)
            return false;
        error = "xl/styles.xml: too many formats, fonts or fills";
        return true;
    };
    while (xml.Next()) {
        if (xml.node() == XmlReader::Node::EndElement) {
            if (xml.depth() == 1)
                section.clear();
            // Clearing this keeps an fgColor that appears outside a patternFill from colouring the
            // fill.
            if (xml.name() == "patternFill")
                inPatternFill = false;
            continue;
        }
        if (xml.node() != XmlReader::Node::StartElement)
            continue;
        std::string_view name = xml.name();
        if (xml.depth() == 2) {
            section = std::string(name);
            continue;
        }
        if (section == "numFmts" && name == "numFmt") {
            if (tooMany(numberFormats.size()))
                return false;
            // A numFmt with a missing or bad id is stored under 0. A later numFmt with the same id
            // replaces the earlier one and does not count again against the limit.
            long long id = IdAttribute(xml, "numFmtId");
            if (const std::string* code = xml.Attribute("formatCode"))
                numberFormats[id] = DecodePartText(*code);
        } else if (section == "fonts") {
            // Only a depth-3 <font> starts a record. Deeper elements set properties on the latest
            // record and are ignored until one exists.
            if (name == "font" && xml.depth() == 3) {
                if (tooMany(fonts.size()))
                    return false;
                fonts.emplace_back();
            } else if (!fonts.empty()) {
                FontRecord& font = fonts.back();
                const std::string* val = xml.Attribute("val");
                // Only sizes that parse and lie strictly between 0 and 410 replace the default of
                // 11.
                double size = 0;
                if (name == "b")
                    font.bold = ParseBoolean(val, true);
                else if (name == "sz" && val && ParseNumber(*val, size) && size > 0 && size < 410)
                    font.size = size;
                else if (name == "color")
                    font.color = ColorOf(xml, 0);
                else if (name == "name" && val)
                    font.name = WideFromUtf8(*val);
            }
        } else if (section == "fills") {
            // Each fill starts as an empty optional, so a non-solid fill gives the styles that use
            // it no fill colour.
            if (name == "fill" && xml.depth() == 3) {
                if (tooMany(fills.size()))
                    return false;
                fills.emplace_back();
            } else if (name == "patternFill" && !fills.empty()) {
                // `solid` is recomputed for every patternFill, so one fill's pattern never carries
                // over to the next.
                const std::string* pattern = xml.Attribute("patternType");
                solid = pattern && *pattern == "solid";
                inPatternFill = true;
                // A solid pattern with no colour element is black.
                if (solid)
                    fills.back() = 0u;
            } else if (name == "fgColor" && inPatternFill && solid && !fills.empty()) {
                // Replaces the black set for the solid pattern; a colour that fails to parse is
                // also black (fallback 0).
                fills.back() = ColorOf(xml, 0);
            }
        } else if (section == "cellXfs") {
            // A depth-3 <xf> in cellXfs adds a record; its <alignment> child then sets the
            // horizontal alignment of that latest record.
            if (name == "xf" && xml.depth() == 3) {
                if (tooMany(xfs.size()))
                    return false;
                XfRecord xf;
                xf.numFmtId = IdAttribute(xml, "numFmtId");
                xf.fontId = IdAttribute(xml, "fontId");
                xf.fillId = IdAttribute(xml, "fillId");
                xfs.push_back(xf);
            } else if (name == "alignment" && !xfs.empty()) {
                xfs.back().alignment = AlignmentFromName(xml.Attribute("horizontal"));
            }
        }
    }
    // Reader errors carry the part name as a prefix; `styles` has not been touched yet.
    if (xml.failed()) {
        error = "xl/styles.xml: " + xml.error();
        return false;
    }
    styles.clear();
    for (const XfRecord& xf : xfs) {
        XlsxStyle style;
        // A fontId past the end of the table leaves the XlsxStyle font defaults. Ids are never
        // negative, because IdAttribute returns at least 0.
        if (xf.fontId < static_cast<long long>(fonts.size())) {
            const FontRecord& font = fonts[static_cast<std::size_t>(xf.fontId)];
            style.fontName = font.name;
            style.fontSize = font.size;
            style.fontColor = font.color;
            style.bold = font.bold;
        }
        if (xf.fillId < static_cast<long long>(fills.size()))
            style.fillColor = fills[static_cast<std::size_t>(xf.fillId)];
        style.horizontalAlignment = xf.alignment;
        // A custom format wins over a builtin with the same id. For example, a numFmt with id 3
        // overrides "#,##0".
        auto custom = numberFormats.find(xf.numFmtId);
        if (custom != numberFormats.end()) {
            style.numberFormat = custom->second;
        } else {
            // Ids above 1000 skip the lookup. Ids missing from the builtin table, such as 5, come
            // back empty and read as General.
            std::wstring builtin = xf.numFmtId <= 1000
                                       ? XlsxBuiltinNumberFormat(static_cast<int>(xf.numFmtId))
                                       : std::wstring();
            style.numberFormat = builtin.empty() ? L"General" : builtin;
        }
        styles.push_back(std::move(style));
    }
    // Keeps the result non-empty after success, so style index 0 exists even when the part has no
    // cellXfs.
    if (styles.empty())
        styles.emplace_back();
    return true;
}

namespace {

// Formats whose id means the same text in every locale; the others are written out
// as custom formats so that their text survives.
bool IsPortableBuiltin(int id) {
    // The ids 14 to 22 have table entries but are not in these ranges, so a style using, for
    // example, "m/d/yyyy" is written as a custom format with id 164 or higher.
    return id <= 13 || (id >= 37 && id <= 40) || (id >= 45 && id <= 49);
}

// Returns the lowest portable id whose text matches exactly, or -1; the caller then assigns a
// custom id.
int BuiltinIdOf(const std::wstring& format) {
    for (int id = 0; id <= 49; ++id)
        if (IsPortableBuiltin(id) && XlsxBuiltinNumberFormat(id) == format)
            return id;
    return -1;
}

void WriteColor(XmlWriter& xml, const char* element, std::uint32_t color) {
    // Eight hex digits plus the terminator. With alpha forced to FF, the colour 0x00332211 is
    // written as "FF112233".
    char argb[9];
    std::snprintf(argb, sizeof argb, "%08X", static_cast<unsigned>(XlsxArgbFromColor(color)));
    xml.Open(element).Attribute("rgb", argb).Close();
}

} // namespace

// Emits one xf per style, in input order, so style i becomes cellXfs entry i, the same order
// ReadStylesPart produces.
std::string WriteStylesPart(const std::vector<XlsxStyle>& styles) {
    using FontKey = std::tuple<std::wstring, double, std::uint32_t, bool>;
    std::map<std::wstring, int> customFormats;
    std::map<FontKey, int> fontIds;
    std::vector<FontKey> fonts;
    std::map<std::uint32_t, int> fillIds;
    std::vector<std::uint32_t> fills;
    struct Xf {
        int numFmtId, fontId, fillId, alignment;
    };
    std::vector<Xf> xfs;
    for (const XlsxStyle& style : styles) {
        Xf xf{};
        xf.numFmtId = BuiltinIdOf(style.numberFormat);
        if (xf.numFmtId < 0) {
            // A new format gets 164 plus the current count, so formats get 164, 165 and so on.
            // Because emplace does not overwrite, a repeated format keeps the id it got first.
            auto inserted = customFormats.emplace(style.numberFormat,
                                                  164 + static_cast<int>(customFormats.size()));
            xf.numFmtId = inserted.first->second;
        }
        FontKey font{style.fontName, style.fontSize, style.fontColor, style.bold};
        // The first appearance of a font key takes the next index, and `fonts` keeps that order,
        // so a vector index equals the font id. The key compares font size as a double, exactly.
        auto fi = fontIds.emplace(font, static_cast<int>(fonts.size()));
        if (fi.second)
            fonts.push_back(font);
        xf.fontId = fi.first->second;
        xf.fillId = 0;
        if (style.fillColor) {
            // Fills 0 and 1 are reserved: none and the gray125 pattern.
            auto fl = fillIds.emplace(*style.fillColor, 2 + static_cast<int>(fills.size()));
            if (fl.second)
                fills.push_back(*style.fillColor);
            xf.fillId = fl.first->second;
        }
        xf.alignment = style.horizontalAlignment;
        xfs.push_back(xf);
    }

    XmlWriter xml;
    xml.Open("styleSheet")
        .Attribute("xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    if (!customFormats.empty()) {
        xml.Open("numFmts").Attribute("count", static_cast<long long>(customFormats.size()));
        // The map iterates by format text, so this inverts it by id. The ids run densely from 164,
        // so every slot is filled.
        std::vector<const std::wstring*> byId(customFormats.size());
        for (const auto& f : customFormats)
            byId[f.second - 164] = &f.first;
        for (std::size_t i = 0; i < byId.size(); ++i)
            xml.Open("numFmt")
                .Attribute("numFmtId", static_cast<long long>(164 + i))
                .Attribute("formatCode", EncodePartText(*byId[i]))
                .Close();
        xml.Close();
    }
    xml.Open("fonts").Attribute("count", static_cast<long long>(fonts.size()));
    for (const FontKey& font : fonts) {
        xml.Open("font");
        if (std::get<3>(font))
            xml.Open("b").Close();
        xml.Open("sz").Attribute("val", NumberText(std::get<1>(font))).Close();
        WriteColor(xml, "color", std::get<2>(font));
        xml.Open("name").Attribute("val", Utf8FromWide(std::get<0>(font))).Close();
        xml.Close();
    }
    xml.Close();
    // The count includes the two reserved fills written just below.
    xml.Open("fills").Attribute("count", static_cast<long long>(fills.size() + 2));
    xml.Open("fill").Open("patternFill").Attribute("patternType", "none").Close().Close();
    xml.Open("fill").Open("patternFill").Attribute("patternType", "gray125").Close().Close();
    for (std::uint32_t color : fills) {
        xml.Open("fill").Open("patternFill").Attribute("patternType", "solid");
        WriteColor(xml, "fgColor", color);
        xml.Open("bgColor").Attribute("indexed", 64).Close();
        xml.Close().Close();
    }
    xml.Close();
    // Every xf refers to this single empty border as borderId 0.
    xml.Open("borders").Attribute("count", 1);
    xml.Open("border");
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"})
        xml.Open(side).Close();
    xml.Close().Close();
    xml.Open("cellStyleXfs").Attribute("count", 1);
    xml.Open("xf")
        .Attribute("numFmtId", 0)
        .Attribute("fontId", 0)
        .Attribute("fillId", 0)
        .Attribute("borderId", 0)
        .Close();
    xml.Close();
    xml.Open("cellXfs").Attribute("count", static_cast<long long>(xfs.size()));
    for (const Xf& xf : xfs) {
        xml.Open("xf")
            .Attribute("numFmtId", xf.numFmtId)
            .Attribute("fontId", xf.fontId)
            .Attribute("fillId", xf.fillId)
            .Attribute("borderId", 0)
            .Attribute("xfId", 0);
        // Each apply flag is written only when its id or alignment differs from entry 0 or
        // general. As a result, the first style's font is never flagged.
        if (xf.numFmtId != 0)
            xml.Attribute("applyNumberFormat", 1);
        if (xf.fontId != 0)
            xml.Attribute("applyFont", 1);
        if (xf.fillId != 0)
            xml.Attribute("applyFill", 1);
        if (xf.alignment != kXlGeneral) {
            xml.Attribute("applyAlignment", 1);
            xml.Open("alignment").Attribute("horizontal", AlignmentNameOf(xf.alignment)).Close();
        }
        xml.Close();
    }
    xml.Close();
    // A single Normal style ties every xf, through xfId 0, to the one cellStyleXfs entry.
    xml.Open("cellStyles").Attribute("count", 1);
    xml.Open("cellStyle")
        .Attribute("name", "Normal")
        .Attribute("xfId", 0)
        .Attribute("builtinId", 0)
        .Close();
    xml.Close();
    xml.Close();
    return xml.str();
}
