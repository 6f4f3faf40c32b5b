#include "timecode/calendar.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(CalendarTest, WritesTheDateTextAndKnowsTheMonthLengths) {
  EXPECT_EQ(FormatDateText({2014, 1, 5, 13, 7}).view(), "2014/01/05   13:07");
  EXPECT_EQ(FormatDateText({7, 12, 31, 0, 0}).view(), "0007/12/31   00:00");
  EXPECT_EQ(FormatDateText({12345, 1, 1, 0, 0}).view(), "12345/01/01   00:00");
  EXPECT_EQ(FormatIsoMinute({2026, 1, 2, 12, 34}).view(), "2026-01-02T12:34");
  EXPECT_EQ(DaysInMonth(2026, 4), 30);
  EXPECT_EQ(DaysInMonth(2026, 0), 0);
  EXPECT_EQ(DaysInMonth(2026, 13), 0);
}

}  // namespace
}  // namespace zorvane
