/*
 * Tests ToText on a DateTime, which writes year, month and day and then leaves out the zero parts
 * at the end of the time, and checks that GetCurrentDateTime gives fields inside their calendar
 * ranges.
 */
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

namespace {

struct DateTimeCase {
    DateTime when;
    const char* text;
};

// Zero parts are dropped only at the end of the time: {0, 0, 30} still writes 0时0分30秒, and
// midnight writes the date alone.
const DateTimeCase DateTimeCases[] = {
    {{2024, 3, 5, 9, 7, 3}, "2024年3月5日9时7分3秒"},
    {{2024, 3, 5, 9, 7, 0}, "2024年3月5日9时7分"},
    {{2024, 3, 5, 9, 0, 0}, "2024年3月5日9时"},
    {{2024, 3, 5, 0, 0, 0}, "2024年3月5日"},
    {{2024, 3, 5, 0, 0, 30}, "2024年3月5日0时0分30秒"},
    {{2024, 3, 5, 0, 30, 0}, "2024年3月5日0时30分"},
    {{2024, 12, 31, 23, 59, 59}, "2024年12月31日23时59分59秒"},
    {{2025, 1, 1, 10, 0, 5}, "2025年1月1日10时0分5秒"},
};

} // namespace

TEST(DateTimeText, LeavesOutTrailingZeroPartsOfTheTime) {
    for (const DateTimeCase& c : DateTimeCases)
        EXPECT_EQ(ToText(c.when), c.text);
}

TEST(GetCurrentDateTime, GivesAPlausibleLocalDateAndTime) {
    const DateTime now = GetCurrentDateTime();
    // Only ranges can be checked because the current time is unknown; day is allowed up to 31 in
    // every month.
    EXPECT_GE(now.year, 2000);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
    EXPECT_GE(now.minute, 0);
    EXPECT_LE(now.minute, 59);
    EXPECT_GE(now.second, 0);
    EXPECT_LE(now.second, 59);
}
