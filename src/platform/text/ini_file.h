// The ini file, over the system's private-profile functions (GBK texts).
#pragma once

#include "platform/text/heap_text.h"

// The value stored under `key` in `section` of `file` (a full path), or
// `defaultValue` when the file, the section or the key does not exist. A key that
// exists with an empty value gives the empty text, not the default. Leading
// characters of code 32 or below are skipped in the file name, the section and the
// key; when one of them is then empty the result is the empty text. Values are read
// into a buffer of 10240 bytes, so a longer one comes back cut to 10239 bytes.
HeapText ReadIniItem(const HeapText& file, const HeapText& section, const HeapText& key,
                     const HeapText& defaultValue = "");

// Writes `value` under `key`, creating the file and the section when they do not
// exist. True when the write succeeded.
bool WriteIniItem(const HeapText& file, const HeapText& section, const HeapText& key,
                  const HeapText& value);
