// A protection's password hash as the attributes of its element: <sheetProtection>
// names them plainly ("password", "hashValue" ...), <workbookProtection> puts
// "workbook" in front of each ("workbookPassword", "workbookHashValue" ...).
#pragma once

#include "xlsx/xlsx_document.h"
#include "xlsx/xml_reader.h"
#include "xlsx/xml_writer.h"

struct PasswordAttributeNames {
    const char* legacy;
    const char* algorithmName;
    const char* hashValue;
    const char* saltValue;
    const char* spinCount;
};

constexpr PasswordAttributeNames kSheetPasswordAttributes{"password", "algorithmName", "hashValue",
                                                          "saltValue", "spinCount"};
constexpr PasswordAttributeNames kWorkbookPasswordAttributes{
    "workbookPassword", "workbookAlgorithmName", "workbookHashValue", "workbookSaltValue",
    "workbookSpinCount"};

// From the current start element; an absent text attribute reads as empty, a spin count
// that is absent or not a number leaves `hash.spinCount` as it was.
void ReadPasswordAttributes(const XmlReader& xml, const PasswordAttributeNames& names,
                            XlsxPasswordHash& hash);

// Onto the element just opened: the legacy hash when there is one, the salted hash's
// four attributes when there is one.
void WritePasswordAttributes(XmlWriter& xml, const PasswordAttributeNames& names,
                             const XlsxPasswordHash& hash);
