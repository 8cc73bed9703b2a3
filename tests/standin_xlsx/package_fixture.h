// Hand-made workbook files: the parts as XML texts, zipped into a real file.
#pragma once

#include <map>
#include <string>

#include "temp_directory.h"
#include "xlsx/zip_writer.h"

using Parts = std::map<std::string, std::string>;

// The spreadsheet main namespace shared by the workbook, styles, shared strings and sheet parts
// below.
inline const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The smallest workbook another application writes: one sheet, no styles, no strings.
inline Parts MinimalParts(const std::string& sheetData = "") {
    // Parts are keyed by their path in the package; the workbook relationships name a styles part
    // and a shared strings part, and both are present but empty.
    Parts parts;
    // Declares no Default or Override entries, so no part is typed here.
    parts["[Content_Types].xml"] =
        "<?xml version=\"1.0\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts["xl/workbook.xml"] =
        std::string("<workbook xmlns=\"") + kMainNs +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    parts["xl/styles.xml"] = std::string("<styleSheet xmlns=\"") + kMainNs + "\"/>";
    parts["xl/sharedStrings.xml"] = std::string("<sst xmlns=\"") + kMainNs + "\"/>";
    // sheetData is pasted in without escaping, so the caller must pass well-formed row and cell
    // XML.
    parts["xl/worksheets/sheet1.xml"] = std::string("<worksheet xmlns=\"") + kMainNs +
                                        "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
    return parts;
}

// Entries go in in the map's sorted key order; the error text from Add is not looked at, and
// Finish returns the archive's bytes.
inline std::string Zipped(const Parts& parts) {
    ZipWriter zip;
    std::string error;
    for (const auto& part : parts)
        zip.Add(part.first, part.second, error);
    return zip.Finish();
}

// Little-endian field access for spoiling archives on purpose.
inline std::uint32_t Field32(const std::string& b, std::size_t at) {
    // Reads the four bytes from the highest down, so bytes 01 02 03 04 give 0x04030201.
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}

inline void SetField32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Writes the low byte first, as the zip format stores its fields.
inline void SetField16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Offset of the first central directory entry.
inline std::size_t FirstDirectoryEntry(const std::string& zip) {
    // Assumes the archive ends with a 22-byte end record and no comment; the directory's start
    // offset sits 16 bytes into that record.
    return Field32(zip, zip.size() - 22 + 16);
}
