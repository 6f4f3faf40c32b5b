#include "timecode/batch_search.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "row_name.h"
#include "timecode/span_reference.h"

namespace zorvane {
namespace {

constexpr const HashKey& kCounting = kCountingKeyBytes;

class BatchSearchTest : public testing::TestWithParam<SequenceCase> {};

// The tables give what the one-by-one search gives, and counting gives the number of them.
TEST_P(BatchSearchTest, FindsWhatTheSequenceSearchFinds) {
  const SequenceCase& c = GetParam();
  const Sequence sequence = SequenceOf(c, kCounting);
  std::vector<CivilMinute> expected;
  SearchSequence(c.span, sequence, kCounting, [&](int, std::span<const CivilMinute> m) {
    expected.insert(expected.end(), m.begin(), m.end());
  });
  BatchSearch batch(c.span, kCounting);
  for (int run = 0; run < 2; ++run) {  // the second from tables made by the first
    std::vector<CivilMinute> found;
    int year = c.span.first.year;
    batch.Search(sequence, [&](int y, std::span<const CivilMinute> m) {
      EXPECT_EQ(y, year++);
      found.insert(found.end(), m.begin(), m.end());
    });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(batch.Count(sequence), expected.size() / sequence.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, BatchSearchTest, testing::ValuesIn(SequenceCases()), RowName());

// Every triad of a span, one query each, against the minutes one by one: the tables hold each
// minute once, under its own triad.
TEST(BatchSearchTest, EveryTriadFindsItsOwnMinutes) {
  const SearchSpan span = Within({2016, 2, 27, 22, 30}, {2016, 3, 1, 2, 0}, {22, 1});
  const std::vector<Stamped> minutes = StampedByHand(span, kCounting);
  BatchSearch batch(span, kCounting);
  std::size_t total = 0;
  for (const char c1 : std::string_view("BCDFGHJKLMNPRTVWXZ")) {
    for (const char v : std::string_view("AEIOUY")) {
      for (const char c3 : std::string_view("BCDFGHJKLMNPRTVWXZ")) {
        const Triad triad{c1, v, c3};
        std::vector<CivilMinute> expected, found;
        for (const Stamped& s : minutes) {
          if (s.triad == triad) expected.push_back(s.minute);
        }
        batch.Search({triad, {}}, [&](int, std::span<const CivilMinute> m) {
          found.insert(found.end(), m.begin(), m.end());
        });
        ASSERT_EQ(found, expected) << ToString(triad);
        total += found.size();
      }
    }
  }
  EXPECT_EQ(total, minutes.size());
}

}  // namespace
}  // namespace zorvane
