#include "cli/span.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

constexpr CivilMinute kNow = {2014, 1, 5, 13, 7};
constexpr Triad kBag = {'B', 'A', 'G'};

SearchSpan SpanOf(const std::vector<std::string>& words) {
  constexpr CommandShape kShape{
      "find",
      {Option::Year, Option::Years, Option::Months, Option::From, Option::To, Option::Hours}};
  return ReadSpan(ReadArguments(words, kShape), kNow);
}

TEST(ReadSpanTest, DefaultsToTheCurrentYearAndEveryMonthAndHour) {
  const SearchSpan span = SpanOf({});
  EXPECT_EQ(span.fromTo, std::nullopt);
  EXPECT_EQ(span.years, (std::pair{2014, 2014}));
  EXPECT_EQ(span.months, (std::pair{1, 12}));
  EXPECT_EQ(span.hours.first, 0);
  EXPECT_EQ(span.hours.last, 23);
}

TEST(ReadSpanTest, ReadsEachOptionAsPlainValues) {
  const SearchSpan span = SpanOf({"--years", "2020-2026", "--months=3", "--hours", "22-5"});
  EXPECT_EQ(span.years, (std::pair{2020, 2026}));
  EXPECT_EQ(span.months, (std::pair{3, 3}));
  EXPECT_EQ(span.hours.first, 22);
  EXPECT_EQ(span.hours.last, 5);
  const SearchSpan minutes = SpanOf({"--from", "2015-12-30T12:00", "--to", "2016-01-02 00:00"});
  EXPECT_EQ(minutes.fromTo,
            (std::pair{CivilMinute{2015, 12, 30, 12, 0}, CivilMinute{2016, 1, 2, 0, 0}}));
}

void ExpectPlan(const SearchPlan& plan, const CivilMinute& first, const CivilMinute& last) {
  EXPECT_EQ(plan.triad, kBag);
  EXPECT_EQ(plan.first, first);
  EXPECT_EQ(plan.last, last);
}

TEST(PlansOfTest, OnePlanForTheMonthsOfEachYear) {
  SearchSpan span;
  span.years = {2015, 2016};
  span.months = {2, 2};
  span.hours = {22, 5};
  const std::vector<SearchPlan> plans = PlansOf(span, kBag);
  ASSERT_EQ(plans.size(), 2u);
  ExpectPlan(plans[0], {2015, 2, 1, 0, 0}, {2015, 2, 28, 23, 59});
  ExpectPlan(plans[1], {2016, 2, 1, 0, 0}, {2016, 2, 29, 23, 59});
  for (const SearchPlan& plan : plans) {
    EXPECT_EQ(plan.hours.first, 22);
    EXPECT_EQ(plan.hours.last, 5);
  }
}

TEST(PlansOfTest, MinutesAcrossYearsAreCutAtEachNewYear) {
  SearchSpan span;
  span.fromTo = {{2015, 12, 30, 12, 0}, {2017, 1, 2, 0, 0}};
  const std::vector<SearchPlan> plans = PlansOf(span, kBag);
  ASSERT_EQ(plans.size(), 3u);
  ExpectPlan(plans[0], {2015, 12, 30, 12, 0}, {2015, 12, 31, 23, 59});
  ExpectPlan(plans[1], {2016, 1, 1, 0, 0}, {2016, 12, 31, 23, 59});
  ExpectPlan(plans[2], {2017, 1, 1, 0, 0}, {2017, 1, 2, 0, 0});

  span.fromTo = {{2015, 3, 1, 10, 0}, {2015, 3, 1, 10, 0}};
  ASSERT_EQ(PlansOf(span, kBag).size(), 1u);
  ExpectPlan(PlansOf(span, kBag)[0], {2015, 3, 1, 10, 0}, {2015, 3, 1, 10, 0});
}

}  // namespace
}  // namespace zorvane
