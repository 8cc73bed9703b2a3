// xl/styles.xml <-> the workbook's table of cell formats (one per cellXfs entry).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xlsx/xlsx_document.h"

bool ReadStylesPart(std::string_view xml, std::vector<XlsxStyle>& styles, std::string& error);
std::string WriteStylesPart(const std::vector<XlsxStyle>& styles);
