// The one place where the workbench's GBK texts meet the UTF-16 strings of COM.
#pragma once

#include <string>

#include <windows.h>
#include <oleauto.h>

#include "platform/text/heap_text.h"

// A new BSTR converted from the ANSI code page; the empty text gives an empty
// string (not a null BSTR). nullptr only when memory ran out or the bytes do not
// convert.
BSTR BstrFromText(const HeapText& text);

// The ANSI code page bytes of a BSTR; a null BSTR is the empty text.
HeapText TextFromBstr(BSTR value);

// UTF-16 of a GBK text, for COM functions that take a plain wide string.
std::wstring WideFromText(const char* text);
