#include "cli/span.h"

#include <gtest/gtest.h>

#include "cli/cli_error.h"

namespace zorvane {
namespace {

constexpr CivilMinute kNow = {2014, 1, 5, 13, 7};

SearchSpan SpanOf(const std::vector<std::string>& words) {
  constexpr CommandShape kShape{"find",
                                {Option::Year, Option::Years, Option::Months, Option::From,
                                 Option::To, Option::Hours, Option::Weekdays}};
  return ReadSpan(ReadArguments(words, kShape), kNow);
}

TEST(ReadSpanTest, DefaultsToTheCurrentYearAndEveryMonthHourAndDay) {
  const SearchSpan span = SpanOf({});
  EXPECT_EQ(span.first, (CivilMinute{2014, 1, 1, 0, 0}));
  EXPECT_EQ(span.last, (CivilMinute{2014, 12, 31, 23, 59}));
  EXPECT_EQ(span.firstMonth, 1);
  EXPECT_EQ(span.lastMonth, 12);
  EXPECT_EQ(span.hours.first, 0);
  EXPECT_EQ(span.hours.last, 23);
  EXPECT_EQ(span.weekdays, std::nullopt);
}

// The clock is read only for a span that needs the current minute.
TEST(ReadSpanTest, ReadsTheClockOnlyWhenItNeedsTheCurrentMinute) {
  constexpr CommandShape kShape{"find", {Option::Year, Option::Years, Option::From, Option::To}};
  int reads = 0;
  const LocalMinute clock([&] {
    ++reads;
    return kNow;
  });
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--year", "2020"},
        {"--years", "2000-2001"},
        {"--from", "2020-01-01", "--to", "2020-01-02T00:00"}}) {
    ReadSpan(ReadArguments(words, kShape), clock);
  }
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(ReadSpan(ReadArguments({"--from", "today", "--to", "now"}, kShape), clock).last, kNow);
  ReadSpan(ReadArguments({}, kShape), clock);
  EXPECT_EQ(reads, 1);  // read once, however often asked
}

TEST(ReadSpanTest, ReadsEachOptionAsPlainValues) {
  const SearchSpan span =
      SpanOf({"--years", "2020-2026", "-m3", "--hours", "22-5", "--weekdays", "fri-mon"});
  EXPECT_EQ(span.first, (CivilMinute{2020, 3, 1, 0, 0}));
  EXPECT_EQ(span.last, (CivilMinute{2026, 3, 31, 23, 59}));
  EXPECT_EQ(span.firstMonth, 3);
  EXPECT_EQ(span.lastMonth, 3);
  EXPECT_EQ(span.hours.first, 22);
  EXPECT_EQ(span.hours.last, 5);
  EXPECT_EQ(span.weekdays, WeekdaySet::Range(Weekday::Friday, Weekday::Monday));
  const SearchSpan minutes = SpanOf({"--from", "2015-12-30T12:00", "--to", "2016-01-02 00:00"});
  EXPECT_EQ(minutes.first, (CivilMinute{2015, 12, 30, 12, 0}));
  EXPECT_EQ(minutes.last, (CivilMinute{2016, 1, 2, 0, 0}));
  EXPECT_EQ(minutes.firstMonth, 1);
  EXPECT_EQ(minutes.lastMonth, 12);
}

// A day stands for its first minute after --from and its last after --to.
TEST(ReadSpanTest, TakesADayNowAndToday) {
  const SearchSpan days = SpanOf({"--from", "2026-01-05", "--to", "2026-01-06"});
  EXPECT_EQ(days.first, (CivilMinute{2026, 1, 5, 0, 0}));
  EXPECT_EQ(days.last, (CivilMinute{2026, 1, 6, 23, 59}));
  const SearchSpan today = SpanOf({"--from", "today", "--to", "now"});
  EXPECT_EQ(today.first, (CivilMinute{2014, 1, 5, 0, 0}));
  EXPECT_EQ(today.last, kNow);
  const SearchSpan rest = SpanOf({"--from", "now", "--to", "today"});
  EXPECT_EQ(rest.first, kNow);
  EXPECT_EQ(rest.last, (CivilMinute{2014, 1, 5, 23, 59}));
}

TEST(ReadSpanTest, WeekdaysAreDaysRangesAndLists) {
  WeekdaySet weekend;
  weekend.Add(Weekday::Saturday);
  weekend.Add(Weekday::Sunday);
  EXPECT_EQ(SpanOf({"--weekdays", "sat,sun"}).weekdays, weekend);
  EXPECT_EQ(SpanOf({"--weekdays", "Sun,SAT"}).weekdays, weekend);
  EXPECT_EQ(SpanOf({"--weekdays", "mon-wed,fri"}).weekdays,
            WeekdaySet::Range(Weekday::Monday, Weekday::Wednesday) |
                WeekdaySet::Range(Weekday::Friday, Weekday::Friday));
  for (const char* wrong : {"", "monday", "mon-", "-fri", "mon,,tue", "mon,", "mo", "1-5"}) {
    EXPECT_THROW(SpanOf({"--weekdays", wrong}), CliError) << wrong;
  }
}

}  // namespace
}  // namespace zorvane
