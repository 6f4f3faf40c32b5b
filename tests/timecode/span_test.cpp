#include "timecode/span.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

constexpr Triad kBag = {'B', 'A', 'G'};

void ExpectPlan(const SearchPlan& plan, const CivilMinute& first, const CivilMinute& last) {
  EXPECT_EQ(plan.triad, kBag);
  EXPECT_EQ(plan.first, first);
  EXPECT_EQ(plan.last, last);
}

TEST(YearPlansTest, OnePlanForTheMonthsOfEachYear) {
  SearchSpan span = YearsSpan(2015, 2016, 2, 2);
  span.hours = {22, 5};
  const std::vector<SearchPlan> plans = YearPlans(span, kBag);
  ASSERT_EQ(plans.size(), 2u);
  ExpectPlan(plans[0], {2015, 2, 1, 0, 0}, {2015, 2, 28, 23, 59});
  ExpectPlan(plans[1], {2016, 2, 1, 0, 0}, {2016, 2, 29, 23, 59});
  for (const SearchPlan& plan : plans) {
    EXPECT_EQ(plan.hours.first, 22);
    EXPECT_EQ(plan.hours.last, 5);
  }
}

TEST(YearPlansTest, MinutesAcrossYearsAreCutAtEachNewYear) {
  SearchSpan span;
  span.first = {2015, 12, 30, 12, 0};
  span.last = {2017, 1, 2, 0, 0};
  const std::vector<SearchPlan> plans = YearPlans(span, kBag);
  ASSERT_EQ(plans.size(), 3u);
  ExpectPlan(plans[0], {2015, 12, 30, 12, 0}, {2015, 12, 31, 23, 59});
  ExpectPlan(plans[1], {2016, 1, 1, 0, 0}, {2016, 12, 31, 23, 59});
  ExpectPlan(plans[2], {2017, 1, 1, 0, 0}, {2017, 1, 2, 0, 0});

  span.first = span.last = {2015, 3, 1, 10, 0};
  ASSERT_EQ(YearPlans(span, kBag).size(), 1u);
  ExpectPlan(YearPlans(span, kBag)[0], {2015, 3, 1, 10, 0}, {2015, 3, 1, 10, 0});
}

TEST(InSpanTest, TakesTheBoundsMonthsHoursAndWeekdays) {
  SearchSpan span = YearsSpan(2026, 2026, 1, 3);
  span.hours = {22, 5};
  EXPECT_TRUE(InSpan(span, {2026, 1, 5, 23, 0}));
  EXPECT_TRUE(InSpan(span, {2026, 3, 31, 5, 59}));
  EXPECT_FALSE(InSpan(span, {2026, 1, 5, 6, 0}));
  EXPECT_FALSE(InSpan(span, {2026, 4, 1, 23, 0}));
  EXPECT_FALSE(InSpan(span, {2027, 1, 1, 23, 0}));
  span.weekdays = WeekdaySet::Range(Weekday::Saturday, Weekday::Sunday);
  EXPECT_FALSE(InSpan(span, {2026, 1, 5, 23, 0}));  // a Monday
  EXPECT_TRUE(InSpanAnyWeekday(span, {2026, 1, 5, 23, 0}));
  EXPECT_TRUE(InSpan(span, {2026, 1, 4, 23, 0}));
}

}  // namespace
}  // namespace zorvane
