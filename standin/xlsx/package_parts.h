// The package around the workbook parts: relationships and part names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kWorksheetRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr const char* kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char* kSharedStringsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

struct Relationship {
    std::string id;
    std::string type;
    std::string target; // resolved to a part name inside the zip, no leading '/'
};

// Reads a .rels part that belongs to the part `source` ("" for the package itself).
bool ReadRelationships(std::string_view xml, const std::string& source,
                       std::vector<Relationship>& out, std::string& error);

// True when `type` ends in the last path segment of `wanted` (strict and transitional
// relationship namespaces differ only before it).
bool IsRelationshipType(const std::string& type, const char* wanted);

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
std::string RelationshipsPartOf(const std::string& part);
