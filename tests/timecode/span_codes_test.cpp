#include "timecode/span_codes.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "timecode/span_reference.h"

namespace zorvane {
namespace {

// Runs of one day's consecutive minutes whose triads are those of their minutes one by one.
TEST(CodesOfSpanTest, GivesEveryMinutesTriadInTimeOrder) {
  for (const SearchSpan& span :
       {Within({2015, 12, 31, 22, 17}, {2016, 1, 2, 1, 3}),
        Within({2100, 2, 27, 0, 0}, {2100, 3, 2, 23, 59}, {22, 1}),
        Within({1899, 12, 30, 0, 0}, {1900, 3, 2, 0, 0}, {9, 9}, kWorkingDays),
        Within({2100, 2, 27, 0, 0}, {2100, 3, 2, 23, 59}, {}, kEveryWeekday),
        Years(2023, 2025, 2, 3, {23, 0})}) {
    const std::vector<Stamped> expected = StampedByHand(span, kCountingKeyBytes);
    std::vector<Stamped> found;
    CodesOfSpan(span, kCountingKeyBytes, [&](const CivilMinute& first, std::span<const Triad> t) {
      ASSERT_LE(first.hour * 60 + first.minute + t.size(), 1440u);
      CivilMinute m = first;
      for (const Triad& triad : t) {
        found.push_back({0, m, triad});
        m = NextMinute(m);
      }
    });
    ASSERT_EQ(found.size(), expected.size()) << FormatIsoMinute(span.first).view();
    for (std::size_t i = 0; i < found.size(); ++i) {
      ASSERT_EQ(found[i].minute, expected[i].minute) << i;
      ASSERT_EQ(found[i].triad, expected[i].triad) << FormatIsoMinute(found[i].minute).view();
    }
  }
}

}  // namespace
}  // namespace zorvane
