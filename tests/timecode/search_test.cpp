#include "timecode/search.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "row_name.h"

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "timecode/calendar.h"
#include "timecode/internal/hash_path.h"

namespace zorvane {
namespace {

constexpr const HashKey& kCounting = kCountingKeyBytes;

// Every minute from `first` to `last` of one year whose hour lies in `hours` and whose triad
// is `triad`, one minute at a time.
std::vector<std::string> MatchesByHand(const HashKey& key, const char* triad,
                                       const CivilMinute& first, const CivilMinute& last,
                                       HourRange hours = {}) {
  std::vector<std::string> lines;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(first.year, month); ++day) {
      for (int hour = 0; hour < 24; ++hour) {
        const bool inHours = hours.first <= hours.last ? hour >= hours.first && hour <= hours.last
                                                       : hour >= hours.first || hour <= hours.last;
        for (int minute = 0; minute < 60; ++minute) {
          const CivilMinute m{first.year, month, day, hour, minute};
          if (m < first || last < m || !inHours) continue;
          if (ToString(ComputeTriad(PackMinute(m), key)) == triad) {
            lines.emplace_back(FormatDateText(m).view());
          }
        }
      }
    }
  }
  return lines;
}

std::vector<std::string> MatchesByHand(const HashKey& key, const char* triad, int year,
                                       int firstMonth, int lastMonth) {
  return MatchesByHand(key, triad, {year, firstMonth, 1, 0, 0},
                       {year, lastMonth, DaysInMonth(year, lastMonth), 23, 59});
}

// Plays the window's part: counts the candidates it is asked about, lets `allowance`
// candidates pass per call, and at the chosen candidates runs an action, as events would; a
// stop asked for there ends the search at that candidate, and a triad edited there is reported
// as changed.
class RecordingDriver : public SearchDriver {
 public:
  std::uint64_t allowance = 1;
  bool stop = false;
  std::optional<std::u16string> editedTriad;
  std::function<void(std::uint64_t candidate)> atCandidate;
  std::uint64_t candidatesSeen = 0;
  std::uint64_t calls = 0;
  std::vector<std::string> lines;

  Allowance BeforeCandidate() override {
    ++calls;
    if (atCandidate) atCandidate(candidatesSeen);
    if (stop) return Allowance::Stop();
    candidatesSeen += allowance;
    return Allowance::Candidates(allowance);
  }
  std::optional<std::u16string_view> TriadTextIfChanged() override {
    if (!editedTriad) return std::nullopt;
    triadText_ = *std::exchange(editedTriad, std::nullopt);
    return triadText_;
  }
  void Matched(const CivilMinute& minute) override {
    lines.emplace_back(FormatDateText(minute).view());
  }

 private:
  std::u16string triadText_;
};

SearchPlan Plan(const char* triad, int year, int firstMonth, int lastMonth) {
  return MonthsOfYear({triad[0], triad[1], triad[2]}, year, firstMonth, lastMonth);
}

struct PathCase {
  const char* name;
  HashPath path;
  std::uint64_t allowance;
};

class SearchPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(SearchPathTest, FindsExactlyTheMinutesComputedOneByOne) {
  if (!HashPathAvailable(GetParam().path)) GTEST_SKIP() << "not on this processor";
  const struct {
    HashKey key;
    const char* triad;
    int year, first, last;
  } searches[] = {{kCounting, "BAG", 2016, 1, 3},
                  {{}, "KEV", 2014, 1, 2},  // K and V have one slot each: rare
                  {{1, 2, 3, 4, 250, 251, 252, 253}, "ZYX", 1999, 11, 12},
                  {{255, 0, 255, 0, 255, 0, 255, 0}, "WAT", 0, 2, 2}};
  for (const auto& s : searches) {
    RecordingDriver driver;
    driver.allowance = GetParam().allowance;
    RunSearch(Plan(s.triad, s.year, s.first, s.last), s.key, driver, {GetParam().path});
    EXPECT_EQ(driver.lines, MatchesByHand(s.key, s.triad, s.year, s.first, s.last)) << s.triad;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SearchPathTest,
    testing::Values(PathCase{"ScalarEveryCandidate", HashPath::Scalar, 1},
                    PathCase{"VectorEveryCandidate", HashPath::Vector, 1},
                    PathCase{"VectorEverySeventh", HashPath::Vector, 7},
                    PathCase{"VectorOnce", HashPath::Vector, UINT64_MAX},
                    PathCase{"Avx2EveryThousandth", HashPath::Avx2, 1000},
                    PathCase{"Avx2Once", HashPath::Avx2, UINT64_MAX},
                    PathCase{"Avx2GfniEveryDayAndABit", HashPath::Avx2Gfni, 1441},
                    PathCase{"Avx512EveryCandidate", HashPath::Avx512, 1},
                    PathCase{"Avx512Once", HashPath::Avx512, UINT64_MAX},
                    PathCase{"Avx512GfniEverySixtyFourth", HashPath::Avx512Gfni, 64},
                    PathCase{"Avx512GfniOnce", HashPath::Avx512Gfni, UINT64_MAX},
                    PathCase{"BestOnce", HashPath::Best, UINT64_MAX}),
    RowName());

// The lines from `from` up to, not including, `to`; date texts sort in time order.
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    if (line >= from && line < to) kept.push_back(line);
  }
  return kept;
}

// February 2016 under the counting key: stops and triad edits land between
// candidates, exactly where the driver makes them.
class RunningSearchTest : public testing::Test {
 protected:
  std::vector<std::string> ByHand(const char* triad) const {
    return MatchesByHand(kCounting, triad, 2016, 2, 2);
  }
  SearchEnd Run() { return RunSearch(Plan("BAG", 2016, 2, 2), kCounting, driver); }

  RecordingDriver driver;
};

TEST_F(RunningSearchTest, StopEndsTheSearchAtTheNextCandidateAndKeepsTheMatches) {
  const std::uint64_t stopAt = 20000;  // 14 February 21:20
  driver.atCandidate = [&](std::uint64_t candidate) { driver.stop = candidate == stopAt; };
  EXPECT_EQ(Run(), SearchEnd::Stopped);
  EXPECT_EQ(driver.candidatesSeen, stopAt);
  const std::vector<std::string> before = Between(ByHand("BAG"), "", "2016/02/14   21:20");
  EXPECT_EQ(driver.lines, before);
  EXPECT_FALSE(before.empty());
}

TEST_F(RunningSearchTest, EditedTriadIsComparedFromTheNextCandidate) {
  const std::uint64_t editAt = 15 * 1440 + 600;  // mid-day, 16 February 10:00
  driver.atCandidate = [&](std::uint64_t candidate) {
    if (candidate == editAt) driver.editedTriad = u"TOK";
    if (candidate == editAt + 1440) driver.editedTriad = u"tok";  // not upper case: no match
    if (candidate == editAt + 3 * 1440) driver.editedTriad = u"BAG";
  };
  Run();
  std::vector<std::string> expected = Between(ByHand("BAG"), "", "2016/02/16   10:00");
  for (const auto& line : Between(ByHand("TOK"), "2016/02/16   10:00", "2016/02/17   10:00")) {
    expected.push_back(line);
  }
  for (const auto& line : Between(ByHand("BAG"), "2016/02/19   10:00", "2016/03")) {
    expected.push_back(line);
  }
  EXPECT_EQ(driver.lines, expected);
}

TEST_F(RunningSearchTest, DriverDecidesHowOftenItRuns) {
  driver.allowance = UINT64_MAX;
  Run();
  EXPECT_EQ(driver.calls, 1u);
  EXPECT_EQ(driver.lines, ByHand("BAG"));
}

TEST_F(RunningSearchTest, MatchesReachTheDriverBeforeItIsAskedAgain) {
  driver.allowance = 1000;
  std::vector<std::pair<std::uint64_t, std::size_t>> linesAtCandidate;
  driver.atCandidate = [&](std::uint64_t candidate) {
    linesAtCandidate.emplace_back(candidate, driver.lines.size());
  };
  Run();
  const std::vector<std::string> all = ByHand("BAG");
  ASSERT_EQ(driver.lines, all);
  for (const auto& [candidate, lines] : linesAtCandidate) {
    const int day = static_cast<int>(candidate / 1440) + 1;
    const int minute = static_cast<int>(candidate % 1440);
    const std::string at(FormatDateText({2016, 2, day, minute / 60, minute % 60}).view());
    EXPECT_EQ(lines, Between(all, "", day <= 29 ? at : "2016/03").size()) << at;
  }
}

// Takes the matches as many at a time as the search hands over.
class BatchDriver : public RecordingDriver {
 public:
  void MatchedMany(std::span<const CivilMinute> minutes) override {
    ++batches;
    for (const CivilMinute& minute : minutes) lines.emplace_back(FormatDateText(minute).view());
  }
  std::size_t batches = 0;
};

TEST(BatchDriverTest, TakesEveryMatchOfAYearInOrderInFewerCalls) {
  BatchDriver driver;
  driver.allowance = UINT64_MAX;
  RunSearch(Plan("BAG", 2016, 1, 12), kCounting, driver);
  EXPECT_EQ(driver.lines, MatchesByHand(kCounting, "BAG", 2016, 1, 12));
  EXPECT_LT(driver.batches, driver.lines.size());
}

// Spans that start and end inside days, and hour windows, on every path the processor has.
struct SpanCase {
  const char* name;
  CivilMinute first, last;
  HourRange hours;
  std::uint64_t allowance;
};

class SearchSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(SearchSpanTest, FindsExactlyTheMinutesOfTheSpanAndHours) {
  const SpanCase& c = GetParam();
  const auto expected = MatchesByHand(kCounting, "BAG", c.first, c.last, c.hours);
  const SearchPlan plan = {{'B', 'A', 'G'}, c.first, c.last, c.hours};
  for (const HashPath path : kEveryHashPath) {
    if (!HashPathAvailable(path)) continue;
    RecordingDriver driver;
    driver.allowance = c.allowance;
    RunSearch(plan, kCounting, driver, {path});
    EXPECT_EQ(driver.lines, expected) << HashPathName(path);
    std::vector<std::string> found;
    FindMatches(plan, kCounting,
                [&](const CivilMinute& m) { found.emplace_back(FormatDateText(m).view()); },
                {path});
    EXPECT_EQ(found, expected) << HashPathName(path) << " unwatched";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SearchSpanTest,
    testing::Values(
        SpanCase{"AcrossALeapDay", {2016, 2, 28, 22, 30}, {2016, 3, 1, 1, 15}, {}, UINT64_MAX},
        SpanCase{"InsideOneDay", {2016, 2, 14, 9, 59}, {2016, 2, 14, 17, 1}, {}, 333},
        SpanCase{"OneMatchingMinute", {2014, 1, 1, 3, 16}, {2014, 1, 1, 3, 16}, {}, 1},
        SpanCase{"WorkingHours", {2016, 1, 1, 0, 0}, {2016, 2, 29, 23, 59}, {9, 17}, 5000},
        SpanCase{"NightHoursWrapPastMidnight",
                 {2016, 1, 1, 0, 0},
                 {2016, 1, 31, 23, 59},
                 {22, 5},
                 UINT64_MAX},
        SpanCase{"LastBeforeFirst", {2016, 3, 1, 0, 0}, {2016, 2, 1, 0, 0}, {}, UINT64_MAX}),
    RowName());

TEST(FindMatchesTest, GivesTheMinutesTheDriverWouldSee) {
  std::vector<std::string> lines;
  FindMatches(Plan("BAG", 2016, 2, 2), kCounting,
              [&](const CivilMinute& m) { lines.emplace_back(FormatDateText(m).view()); });
  EXPECT_EQ(lines, MatchesByHand(kCounting, "BAG", 2016, 2, 2));
}

// Months as a field reads them: whole numbers however large, infinities, or none at all.
struct MonthsCase {
  const char* name;
  double first, last;
  std::uint64_t candidates;
};

class MonthsOfYearTest : public testing::TestWithParam<MonthsCase> {};

TEST_P(MonthsOfYearTest, WalksTheMonthsOfTheRangeInsideTheCalendar) {
  RecordingDriver driver;
  const MonthsCase& c = GetParam();
  EXPECT_EQ(RunSearch(MonthsOfYear({'B', 'A', 'G'}, 2016, c.first, c.last), kCounting, driver),
            SearchEnd::Completed);
  EXPECT_EQ(driver.candidatesSeen, c.candidates);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Ranges, MonthsOfYearTest,
    testing::Values(MonthsCase{"LeapFebruary", 2, 2, 29 * 1440},
                    MonthsCase{"BelowJanuaryAddsNothing", -3, 1, 31 * 1440},
                    MonthsCase{"FarAboveDecember", 12, 1e300, 31 * 1440},
                    MonthsCase{"Infinities", -kInfinity, kInfinity, 366 * 1440},
                    MonthsCase{"BothBeyondDecember", 13, kInfinity, 0},
                    MonthsCase{"BothBeforeJanuary", -kInfinity, 0, 0},
                    MonthsCase{"FirstAfterLast", 5, 3, 0},
                    MonthsCase{"NoFirstMonthIsJanuary", kNoNumber, 1, 31 * 1440},
                    MonthsCase{"NoLastMonthIsNone", 1, kNoNumber, 0}),
    RowName());

}  // namespace
}  // namespace zorvane
