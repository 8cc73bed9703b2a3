/*
 * Moves a protection's password hash between a start element's attributes and XlsxPasswordHash.
 * One PasswordAttributeNames table picks the sheet or workbook spelling, the same in both
 * directions.
 */
#include "xlsx/password_attributes.h"

#include "xlsx/part_text.h"
#include "xlsx/utf8.h"

void ReadPasswordAttributes(const XmlReader& xml, const PasswordAttributeNames& names,
                            XlsxPasswordHash& hash) {
    auto text = [&](const char* name) {
        const std::string* value = xml.Attribute(name);
        return value ? WideFromUtf8(*value) : std::wstring();
    };
    // An absent text attribute overwrites its field with an empty string.
    hash.legacy = text(names.legacy);
    hash.algorithmName = text(names.algorithmName);
    hash.hashValue = text(names.hashValue);
    hash.saltValue = text(names.saltValue);
    long long spin = 0;
    const std::string* spinText = xml.Attribute(names.spinCount);
    // A spin count outside 0 to 10,000,000 is ignored, the same as a missing one.
    if (spinText && ParseInteger(*spinText, 0, 10000000, spin))
        hash.spinCount = static_cast<std::uint32_t>(spin);
}

void WritePasswordAttributes(XmlWriter& xml, const PasswordAttributeNames& names,
                             const XlsxPasswordHash& hash) {
    if (!hash.legacy.empty())
        xml.Attribute(names.legacy, Utf8FromWide(hash.legacy));
    // A non-empty hashValue brings out all four salted attributes, which are written even when the
    // algorithm name or salt is empty.
    if (!hash.hashValue.empty())
        xml.Attribute(names.algorithmName, Utf8FromWide(hash.algorithmName))
            .Attribute(names.hashValue, Utf8FromWide(hash.hashValue))
            .Attribute(names.saltValue, Utf8FromWide(hash.saltValue))
            .Attribute(names.spinCount, static_cast<long long>(hash.spinCount));
}
