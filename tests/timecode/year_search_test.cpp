#include "timecode/year_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "fixtures.h"

namespace zorvane {
namespace {

constexpr const HashKey& kCounting = kCountingKeyBytes;

// Years 0-300 with a partial first and last year, so that patterns repeat and spans differ.
std::vector<SearchPlan> Plans() {
  std::vector<SearchPlan> plans;
  for (int year = 0; year <= 300; ++year) {
    SearchPlan plan = MonthsOfYear({'T', 'O', 'K'}, year, 2, 3);
    if (year == 0) plan.first = {0, 2, 20, 12, 0};
    if (year == 300) plan.last = {300, 3, 2, 6, 30};
    plan.hours = {20, 3};
    plans.push_back(plan);
  }
  return plans;
}

// The threads asked for, and how many of the helpers the system lets start.
struct ThreadCase {
  unsigned threads;
  unsigned startable;
};

// Whether this system starts threads at all: the page's starts none, and its callers keep to
// the one they have.
bool ThreadsStart() {
  try {
    std::thread([] {}).join();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// The dates of matches without their year: the same for every year that shares a pattern.
std::string DaysOf(const YearMatches& matches) {
  std::string days;
  for (const CivilMinute m : matches) {
    days += std::to_string(m.month) + "/" + std::to_string(m.day) + " " + std::to_string(m.hour) +
            ":" + std::to_string(m.minute) + ";";
  }
  return days;
}

class YearSearchTest : public testing::TestWithParam<ThreadCase> {};

TEST_P(YearSearchTest, HandsOverWhatEachYearFindsInTimeOrder) {
  if (GetParam().threads > 1 && !ThreadsStart()) GTEST_SKIP() << "this system starts no threads";
  const std::vector<SearchPlan> plans = Plans();
  std::vector<CivilMinute> expected;
  for (const SearchPlan& plan : plans) {
    FindMatches(plan, kCounting, [&](const CivilMinute& m) { expected.push_back(m); });
  }
  std::atomic<unsigned> tries = 0;
  const ThreadStarter refusing = [&](std::function<void()> work) {
    if (tries++ >= GetParam().startable) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(work));
  };
  std::vector<CivilMinute> found;
  std::size_t years = 0;
  SearchYears(plans, kCounting,
              [&](const YearMatches& matches, std::string_view prepared) {
                ++years;
                EXPECT_EQ(matches.year(), plans[years - 1].first.year);
                found.insert(found.end(), matches.begin(), matches.end());
                EXPECT_EQ(prepared, DaysOf(matches)) << "year " << plans[years - 1].first.year;
              },
              {GetParam().threads, refusing, DaysOf});
  EXPECT_EQ(years, plans.size());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(tries, std::min(GetParam().threads - 1, GetParam().startable + 1));
}

INSTANTIATE_TEST_SUITE_P(Threads, YearSearchTest,
                         testing::Values(ThreadCase{1, 0}, ThreadCase{2, 1}, ThreadCase{7, 6},
                                         ThreadCase{2, 0}, ThreadCase{7, 0}, ThreadCase{7, 3}),
                         [](const auto& row) {
                           const ThreadCase& c = row.param;
                           return std::to_string(c.threads) + "AskedFor" +
                                  std::to_string(std::min(c.threads - 1, c.startable) + 1) +
                                  "Running";
                         });

TEST(YearSearchStopTest, WhatTheReceiverThrowsEndsTheSearch) {
  std::size_t years = 0;
  EXPECT_THROW(SearchYears(Plans(), kCounting,
                           [&](const YearMatches&, std::string_view) {
                             if (++years == 3) throw std::runtime_error("stop");
                           }),
               std::runtime_error);
  EXPECT_EQ(years, 3u);
}

// A worker that runs out of memory while it prepares a pattern: the search ends with that,
// on the calling thread, after the years before it.
TEST(YearSearchStopTest, WhatAWorkerThrowsComesOutOfTheSearch) {
  for (const unsigned threads : {1u, 3u}) {
    if (threads > 1 && !ThreadsStart()) continue;
    std::size_t years = 0;
    const PrepareMatches failing = [](const YearMatches& matches) -> std::string {
      if (matches.year() == 5) throw std::bad_alloc();
      return {};
    };
    EXPECT_THROW(
        SearchYears(Plans(), kCounting, [&](const YearMatches&, std::string_view) { ++years; },
                    {threads, {}, failing}),
        std::bad_alloc);
    EXPECT_EQ(years, 5u) << threads << " threads";
  }
}

// A worker that gets no processor for as long as the search takes, here one held in its first
// pattern until the last year is handed over: the calling thread searches that pattern too and
// hands every year over, in order, without waiting for it.
TEST(YearSearchStallTest, AStalledWorkerHoldsUpNoYear) {
  if (!ThreadsStart()) GTEST_SKIP() << "this system starts no threads";
  const std::vector<SearchPlan> plans = Plans();
  const std::thread::id caller = std::this_thread::get_id();
  std::latch lastYear(1);
  const PrepareMatches stalling = [&](const YearMatches& matches) {
    if (std::this_thread::get_id() != caller) lastYear.wait();
    return DaysOf(matches);
  };
  std::size_t years = 0;
  SearchYears(
      plans, kCounting,
      [&](const YearMatches& matches, std::string_view prepared) {
        EXPECT_EQ(matches.year(), plans[years].first.year);
        EXPECT_EQ(prepared, DaysOf(matches));
        if (++years == plans.size()) lastYear.count_down();
      },
      {2, {}, stalling});
  EXPECT_EQ(years, plans.size());
}

}  // namespace
}  // namespace zorvane
