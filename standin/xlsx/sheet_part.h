// xl/worksheets/sheetN.xml <-> one sheet: cells, rows, columns, merges, protection
// and the autofilter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xlsx/shared_strings.h"
#include "xlsx/xlsx_document.h"

// `cellBudget` is what the workbook may still hold; it shrinks by the cells read.
bool ReadSheetPart(std::string_view xml, const std::vector<std::wstring>& sharedStrings,
                   std::size_t styleCount, XlsxSheet& sheet, std::size_t& cellBudget,
                   std::string& error);

std::string WriteSheetPart(const XlsxSheet& sheet, bool selected, SharedStringTable& strings);
