#include "timecode/sequence.h"

#include <algorithm>

#include "timecode/internal/combination_walk.h"

namespace zorvane {
namespace {

constexpr int kDaysPerYear = 365;
constexpr int kDaysPerFourYears = 4 * kDaysPerYear + 1;  // the first of the four is a leap year

std::int64_t DaysBeforeYear(std::int64_t year) { return kDaysPerYear * year + (year + 3) / 4; }

// Up to this many minutes the search hashes each one; a longer stretch goes to the engine,
// which pays for setting up a key before it passes the one-by-one hash.
constexpr std::int64_t kMinutesHashedOneByOne = 512;

// The minutes of one-triad searches, and the timecode of any minute, under one key.
class EngineMinutes final : public TriadMinutes {
 public:
  EngineMinutes(const SearchSpan& span, const HashKey& key, const SearchOptions& options)
      : span_(span), key_(key), options_(options) {}

  void OfPlan(const SearchPlan& plan, const Triad& triad,
              std::vector<CivilMinute>& minutes) override {
    SearchPlan search = plan;
    search.triad = triad;
    FindMatches(
        search, key_, [&](const CivilMinute& m) { minutes.push_back(m); }, options_);
  }

  void Between(const Triad& triad, std::int64_t first, std::int64_t last,
               std::vector<std::int64_t>& numbers) override {
    if (last - first < kMinutesHashedOneByOne) {
      CivilMinute m = MinuteOfNumber(first);
      for (std::int64_t n = first; n <= last; ++n, m = NextMinute(m)) {
        if (InSpanAnyWeekday(span_, m) && ComputeTriad(PackMinute(m), key_) == triad) {
          numbers.push_back(n);
        }
      }
      return;
    }
    const CivilMinute from = MinuteOfNumber(first), to = MinuteOfNumber(last);
    for (int year = from.year; year <= to.year; ++year) {
      SearchPlan plan = YearPlan(span_, year, triad);
      plan.first = std::max(plan.first, from);
      plan.last = std::min(plan.last, to);
      FindMatches(
          plan, key_, [&](const CivilMinute& m) { numbers.push_back(MinuteNumber(m)); }, options_);
    }
  }

 private:
  const SearchSpan& span_;
  const HashKey& key_;
  const SearchOptions& options_;
};

}  // namespace

std::int64_t MinuteNumber(const CivilMinute& minute) {
  std::int64_t days = DaysBeforeYear(minute.year) + minute.day - 1;
  for (int month = 1; month < minute.month; ++month) days += DaysInMonth(minute.year, month);
  return days * kMinutesPerDay + minute.hour * 60 + minute.minute;
}

CivilMinute MinuteOfNumber(std::int64_t number) {
  std::int64_t days = number / kMinutesPerDay;
  const auto minuteOfDay = static_cast<int>(number % kMinutesPerDay);
  auto year = static_cast<int>(days / kDaysPerFourYears * 4);
  days %= kDaysPerFourYears;
  if (days >= kDaysPerYear + 1) {
    days -= kDaysPerYear + 1;
    year += 1 + static_cast<int>(days / kDaysPerYear);
    days %= kDaysPerYear;
  }
  int month = 1;
  while (days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
  return {year, month, static_cast<int>(days) + 1, minuteOfDay / 60, minuteOfDay % 60};
}

CivilMinute NextMinute(CivilMinute m) {
  if (++m.minute < 60) return m;
  m.minute = 0;
  if (++m.hour < 24) return m;
  m.hour = 0;
  if (++m.day <= DaysInMonth(m.year, m.month)) return m;
  m.day = 1;
  if (++m.month <= 12) return m;
  m.month = 1;
  ++m.year;
  return m;
}

void SearchSequence(const SearchSpan& span, const Sequence& sequence, const HashKey& key,
                    const CombinationsFound& found, const SearchOptions& options) {
  EngineMinutes minutes(span, key, options);
  WalkCombinations(span, YearPlans(span, sequence.first), sequence, minutes, found);
}

}  // namespace zorvane
