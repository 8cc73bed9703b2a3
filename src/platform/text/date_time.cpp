/*
 * Reads the local clock into a DateTime and writes one as a date text whose time drops its
 * trailing zero parts.
 */
#include "platform/text/date_time.h"

#include <windows.h>

#include <cstdio>

DateTime GetCurrentDateTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

HeapText ToText(const DateTime& when) {
    char text[128];
    int length = std::snprintf(text, sizeof text, "%d年%d月%d日", when.year, when.month, when.day);
    // The time is written over the date's terminator, into what remains of the 128 bytes.
    const int room = static_cast<int>(sizeof text) - length;
    if (when.second != 0)
        std::snprintf(text + length, room, "%d时%d分%d秒", when.hour, when.minute, when.second);
    else if (when.minute != 0)
        std::snprintf(text + length, room, "%d时%d分", when.hour, when.minute);
    else if (when.hour != 0)
        std::snprintf(text + length, room, "%d时", when.hour);
    return text;
}
