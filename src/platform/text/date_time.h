// The local date and time to whole seconds, and its text.
#pragma once

#include "platform/text/heap_text.h"

struct DateTime {
    int year, month, day, hour, minute, second;
};

DateTime GetCurrentDateTime();

// The date "%d年%d月%d日" followed by the time with its trailing zero parts left out:
// 2024年3月5日9时7分3秒 at 09:07:03, 2024年3月5日9时7分 at 09:07:00, 2024年3月5日9时 at
// 09:00:00, 2024年3月5日 at midnight, 2024年3月5日0时0分30秒 at 00:00:30. No leading
// zeros and no separators, so it can stand in a file name.
HeapText ToText(const DateTime& when);
