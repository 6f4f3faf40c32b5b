#include "form/search_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "row_name.h"

namespace zorvane {
namespace {

// Counts the candidates of a search, one at a time.
class CountingDriver final : public SearchDriver {
 public:
  Allowance BeforeCandidate() override {
    ++candidates;
    return Allowance::Candidates(1);
  }
  void Matched(const CivilMinute&) override {}

  std::uint64_t candidates = 0;
};

TEST(PlanSearchTest, ChecksTheTriadFirst) {
  struct Case {
    const char16_t* triad;
    const char16_t* year;
    const char16_t* first;
    std::optional<SearchError> error;
  };
  const Case cases[] = {
      {u"BAG", u" 2026", u"1", std::nullopt},
      {u"BAGS", u" 2026", u"1", SearchError::InvalidTriad},
      {u"BA", u" 2026", u"1", SearchError::InvalidTriad},
      {u"AAA", u" 2026", u"1", SearchError::InvalidTriad},  // A is no consonant
      {u"BQB", u" 2026", u"1", SearchError::InvalidTriad},  // Q is in no table
      {u"BBB", u" 2026", u"1", SearchError::InvalidTriad},  // B is no vowel
      {u"bag", u" 2026", u"1", SearchError::InvalidTriad},  // compared case-sensitively
      {u"BQB", u"-1", u"x.5", SearchError::InvalidTriad},
      {u"BAG", u"10000", u"1", SearchError::InvalidYear},
      {u"BAG", u"-1", u"1", SearchError::InvalidYear},
      {u"BAG", u"2016.5", u"1.5", SearchError::InvalidYear},
      {u"BAG", u"2016.0", u"1", std::nullopt},
      {u"BAG", u"abc", u"1", std::nullopt},  // reads as year 0
      {u"BAG", u"2016", u"1.5", SearchError::InvalidMonth},
  };
  for (const Case& c : cases) {
    const auto planned = PlanSearch(c.triad, c.year, c.first, u"12");
    const auto* error = std::get_if<SearchError>(&planned);
    EXPECT_EQ(error ? std::optional(*error) : std::nullopt, c.error)
        << std::string(c.triad, c.triad + 3) << " year text length "
        << std::u16string(c.year).size();
  }
}

struct MonthRangeCase {
  const char* name;
  std::u16string year, first, last;
  std::uint64_t candidates;
};

class MonthRangeTest : public testing::TestWithParam<MonthRangeCase> {};

TEST_P(MonthRangeTest, WalksTheMinutesOfTheMonthsInsideTheCalendar) {
  const MonthRangeCase& c = GetParam();
  const auto planned = PlanSearch(u"BAG", c.year, c.first, c.last);
  ASSERT_TRUE(std::holds_alternative<FieldSearch>(planned));
  CountingDriver driver;
  EXPECT_EQ(RunSearch(std::get<FieldSearch>(planned).plan, {}, driver), SearchEnd::Completed);
  EXPECT_EQ(driver.candidates, c.candidates);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MonthRangeTest,
    testing::Values(MonthRangeCase{"LeapFebruary", u"2016", u"2", u"2", 29 * 1440},
                    MonthRangeCase{"CommonFebruary", u"2015", u"2", u"2", 28 * 1440},
                    MonthRangeCase{"CenturyYearIsLeap", u"2100", u"2", u"2", 29 * 1440},
                    MonthRangeCase{"WholeYear", u" 2026", u"1", u"12", 525600},
                    MonthRangeCase{"WholeLeapYear", u"2024", u"1", u"12", 527040},
                    MonthRangeCase{"BeyondDecember", u"2026", u"13", u"13", 0},
                    MonthRangeCase{"FirstAfterLast", u"2026", u"5", u"3", 0},
                    MonthRangeCase{"BelowJanuaryAddsNothing", u"2026", u"-3", u"1", 31 * 1440},
                    MonthRangeCase{"FarAboveDecember", u"2026", u"12", u"2147483647", 31 * 1440},
                    MonthRangeCase{"HundredsOfDigits", u"2026", u"12",
                                   u"9" + std::u16string(400, u'9'), 31 * 1440}),
    RowName());

}  // namespace
}  // namespace zorvane
