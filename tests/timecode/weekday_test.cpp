#include "timecode/weekday.h"

#include <gtest/gtest.h>

#include "timecode/span_reference.h"

namespace zorvane {
namespace {

TEST(GregorianWeekdayTest, KnowsTheWeekdayOfKnownDays) {
  EXPECT_EQ(GregorianWeekday(2026, 1, 5), Weekday::Monday);
  EXPECT_EQ(GregorianWeekday(2000, 2, 29), Weekday::Tuesday);
  EXPECT_EQ(GregorianWeekday(1900, 3, 1), Weekday::Thursday);
  EXPECT_EQ(GregorianWeekday(1970, 1, 1), Weekday::Thursday);
  EXPECT_EQ(GregorianWeekday(0, 1, 1), Weekday::Saturday);  // proleptic, year 0 a leap year
  EXPECT_EQ(GregorianWeekday(0, 2, 29), Weekday::Tuesday);
  EXPECT_EQ(GregorianWeekday(9999, 12, 31), Weekday::Friday);
}

TEST(GregorianWeekdayTest, HasNoneForTheCalendarsOwnLeapDays) {
  for (const int year : {100, 1700, 1800, 1900, 2100, 2200, 2300, 2500, 9900}) {
    EXPECT_EQ(GregorianWeekday(year, 2, 29), std::nullopt) << year;
    EXPECT_TRUE(GregorianWeekday(year, 2, 28)) << year;
    EXPECT_FALSE(
        OnWeekdays(WeekdaySet::Range(Weekday::Monday, Weekday::Sunday), {year, 2, 29, 12, 0}))
        << year;
    EXPECT_TRUE(OnWeekdays(std::nullopt, {year, 2, 29, 12, 0})) << year;
  }
  EXPECT_TRUE(GregorianWeekday(2000, 2, 29));
  EXPECT_TRUE(GregorianWeekday(400, 2, 29));
}

TEST(GregorianWeekdayTest, AgreesWithSakamotosMethodOnEveryDay) {
  for (int year = 1; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const std::optional<Weekday> weekday = GregorianWeekday(year, month, day);
        const int expected = WeekdayByHand(year, month, day);
        ASSERT_EQ(weekday ? static_cast<int>(*weekday) : -1, expected)
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(WeekdaySetTest, RangesWrapPastSunday) {
  WeekdaySet fridayToMonday;
  for (const Weekday day : {Weekday::Friday, Weekday::Saturday, Weekday::Sunday, Weekday::Monday}) {
    fridayToMonday.Add(day);
  }
  EXPECT_EQ(WeekdaySet::Range(Weekday::Friday, Weekday::Monday), fridayToMonday);
  EXPECT_FALSE(fridayToMonday.Has(Weekday::Tuesday));
  WeekdaySet monday;
  monday.Add(Weekday::Monday);
  EXPECT_EQ(WeekdaySet::Range(Weekday::Monday, Weekday::Monday), monday);
  EXPECT_TRUE(OnWeekdays(monday, {2026, 1, 5, 0, 0}));
  EXPECT_FALSE(OnWeekdays(monday, {2026, 1, 6, 0, 0}));
}

}  // namespace
}  // namespace zorvane
