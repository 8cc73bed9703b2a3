// The format of a range: font colour, size and name, background colour, horizontal
// alignment and number format, each as a setter and a getter over the same chain.
// No operation checks or reports a failure: a setter then changes nothing, a numeric
// getter gives 0, a text getter the empty text, GetAlignment "未设置对齐".
#pragma once

#include "platform/text/heap_text.h"

// Colours are 0x00BBGGRR as the application stores them ("255" is red).
void SetFontColor(int sheet, const HeapText& range, int colour);
int GetFontColor(int sheet, const HeapText& range);
// Sizes are whole points: a size of 10.5 reads as 10.
void SetFontSize(int sheet, const HeapText& range, int size);
int GetFontSize(int sheet, const HeapText& range);
void SetFontName(int sheet, const HeapText& range, const HeapText& fontName);
HeapText GetFontName(int sheet, const HeapText& range);
void SetBackgroundColor(int sheet, const HeapText& range, int colour);
int GetBackgroundColor(int sheet, const HeapText& range);

// Code 1 centred, 2 left, 3 right, 4 justified, 5 distributed; any other code
// writes 0 all the same.
void SetAlignment(int sheet, const HeapText& range, int code);
// One of "水平居中", "靠左对齐", "靠右对齐", "两端对齐", "分散对齐", else "未设置对齐".
HeapText GetAlignment(int sheet, const HeapText& range);

// Code 1 to 11 picks a fixed format text, code 0 writes `custom`, any other code
// writes the empty text.
void SetNumberFormat(int sheet, const HeapText& range, int code, const HeapText& custom = "");
// The format text as the application reports it; not mapped back to a code.
HeapText GetNumberFormat(int sheet, const HeapText& range);

// The tables behind SetAlignment, GetAlignment and SetNumberFormat, open to tests.
int AlignmentValueOfCode(int code);
HeapText AlignmentTextOfValue(int value);
HeapText NumberFormatOfCode(int code, const HeapText& custom);
