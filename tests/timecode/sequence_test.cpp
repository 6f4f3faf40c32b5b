#include "timecode/sequence.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "row_name.h"
#include "timecode/span_reference.h"

namespace zorvane {
namespace {

constexpr const HashKey& kCounting = kCountingKeyBytes;

TEST(MinuteNumberTest, CountsEveryMinuteOfTheCalendarOnce) {
  EXPECT_EQ(MinuteNumber({0, 1, 1, 0, 0}), 0);
  EXPECT_EQ(MinuteNumber({1, 1, 1, 0, 0}), 366 * 1440);  // year 0 has a 29 February
  EXPECT_EQ(MinuteNumber({2100, 3, 1, 0, 0}) - MinuteNumber({2100, 2, 28, 0, 0}), 2 * 1440);
  for (const int first : {0, 98, 1899, 2099, 9998}) {
    const std::int64_t start = MinuteNumber({first, 1, 1, 0, 0});
    std::int64_t n = start;
    for (CivilMinute m{first, 1, 1, 0, 0}; m.year < first + 3; m = NextMinute(m), ++n) {
      ASSERT_EQ(MinuteNumber(m), n) << FormatIsoMinute(m).view();
      ASSERT_EQ(MinuteOfNumber(n), m) << n;
    }
    EXPECT_EQ(n - start, (3 * 365 + (first % 4 == 0 ? 1 : 0) + ((first + 1) % 4 == 0 ? 1 : 0) +
                          ((first + 2) % 4 == 0 ? 1 : 0)) *
                             1440LL);
  }
}

TEST(NextMinuteTest, CarriesIntoTheHourDayMonthAndYear) {
  EXPECT_EQ(NextMinute({2014, 1, 5, 13, 7}), (CivilMinute{2014, 1, 5, 13, 8}));
  EXPECT_EQ(NextMinute({2014, 1, 5, 13, 59}), (CivilMinute{2014, 1, 5, 14, 0}));
  EXPECT_EQ(NextMinute({2100, 2, 28, 23, 59}), (CivilMinute{2100, 2, 29, 0, 0}));
  EXPECT_EQ(NextMinute({2015, 2, 28, 23, 59}), (CivilMinute{2015, 3, 1, 0, 0}));
  EXPECT_EQ(NextMinute({9999, 12, 31, 23, 59}), (CivilMinute{10000, 1, 1, 0, 0}));
}

// What a search hands over, checked as it comes: a call for each year of the span in order,
// each with combinations whose first minute lies in that year.
std::vector<CivilMinute> Collected(const SearchSpan& span, std::size_t length,
                                   const std::function<void(const CombinationsFound&)>& search) {
  std::vector<CivilMinute> all;
  int year = span.first.year;
  search([&](int y, std::span<const CivilMinute> minutes) {
    EXPECT_EQ(y, year++);
    EXPECT_EQ(minutes.size() % length, 0u);
    for (std::size_t i = 0; i < minutes.size(); i += length) EXPECT_EQ(minutes[i].year, y);
    all.insert(all.end(), minutes.begin(), minutes.end());
  });
  EXPECT_EQ(year, span.last.year + 1);
  return all;
}

class SequenceSearchTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceSearchTest, FindsWhatTheMinutesOneByOneGive) {
  const SequenceCase& c = GetParam();
  const Sequence sequence = SequenceOf(c, kCounting);
  const std::vector<CivilMinute> expected =
      CombinationsByHand(StampedByHand(c.span, kCounting, &sequence), sequence);
  const std::vector<CivilMinute> found = Collected(
      c.span, sequence.size(),
      [&](const CombinationsFound& f) { SearchSequence(c.span, sequence, kCounting, f); });
  EXPECT_EQ(found, expected);
  const bool stampedInSpan = std::all_of(c.stamped.begin(), c.stamped.end(),
                                         [&](const CivilMinute& m) { return InSpan(c.span, m); });
  if (stampedInSpan) {
    EXPECT_NE(std::search(found.begin(), found.end(), c.stamped.begin(), c.stamped.end()),
              found.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, SequenceSearchTest, testing::ValuesIn(SequenceCases()), RowName());

// Whatever the gaps, a sequence's timecodes are those of its minutes under the key.
TEST(SequenceSearchTest, GapsOfEveryWidthAgree) {
  const SearchSpan span = Within({2026, 6, 1, 0, 0}, {2026, 6, 4, 23, 59});
  const Triad first = ComputeTriad(PackMinute({2026, 6, 2, 12, 0}), kCounting);
  const Triad second = ComputeTriad(PackMinute({2026, 6, 2, 12, 40}), kCounting);
  for (const Gap gap : {Gap{40, 40}, Gap{1, 40}, Gap{40, 600}, Gap{2, 3000}, Gap{1, kLongestGap}}) {
    const Sequence sequence{first, {{gap, second}}};
    const std::vector<CivilMinute> expected =
        CombinationsByHand(StampedByHand(span, kCounting, &sequence), sequence);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Collected(span, 2,
                        [&](const CombinationsFound& f) {
                          SearchSequence(span, sequence, kCounting, f);
                        }),
              expected)
        << gap.least << ".." << gap.most;
  }
}

}  // namespace
}  // namespace zorvane
