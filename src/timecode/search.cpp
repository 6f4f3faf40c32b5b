#include "timecode/search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "timecode/internal/day_matcher.h"
#include "timecode/internal/match_target.h"

namespace zorvane {
namespace {

bool InTable(std::string_view table, char16_t c) {
  return c < 0x80 && table.find(static_cast<char>(c)) != std::string_view::npos;
}

// One day of a plan, whose minutes of the day [from, to) are candidates.
struct PlannedDay {
  CivilMinute start;  // hour and minute 0
  std::uint8_t dayByte;
  std::uint8_t yearByte;
  int from;
  int to;
};

std::vector<PlannedDay> PlanDays(const SearchPlan& plan) {
  std::vector<PlannedDay> days;
  const CivilMinute& first = plan.first;
  CivilMinute last = plan.last;
  if (last.year != first.year) last = {first.year, 12, 31, 23, 59};
  if (last < first) return days;
  for (int month = std::max(first.month, 1); month <= std::min(last.month, 12); ++month) {
    const int firstDay = month == first.month ? std::max(first.day, 1) : 1;
    const int lastDay =
        std::min(month == last.month ? last.day : 31, DaysInMonth(first.year, month));
    for (int day = firstDay; day <= lastDay; ++day) {
      const bool isFirst = month == first.month && day == first.day;
      const bool isLast = month == last.month && day == last.day;
      const int from = isFirst ? first.hour * 60 + first.minute : 0;
      const int to = isLast ? last.hour * 60 + last.minute + 1 : kMinutesPerDay;
      if (from >= to) continue;
      const CivilMinute start = {first.year, month, day, 0, 0};
      const TimeBytes bytes = PackMinute(start);
      days.push_back({start, bytes[2], bytes[3], from, to});
    }
  }
  return days;
}

DayMask HourMask(const HourRange& hours) {
  DayMask mask{};
  for (int i = 0; i < kMinutesPerDay; ++i) {
    const int hour = i / 60;
    const bool in = hours.first <= hours.last ? hour >= hours.first && hour <= hours.last
                                              : hour >= hours.first || hour <= hours.last;
    if (in) mask[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return mask;
}

// Hands `found` every minute of the day in [from, to) that both masks hold. Most words hold
// none.
template <class Found>
void Report(const DayMask& matches, const DayMask& hours, const PlannedDay& day, int from, int to,
            const Found& found) {
  const int firstWord = from / 64;
  const int lastWord = (to - 1) / 64;
  for (int word = firstWord; word <= lastWord; ++word) {
    std::uint64_t bits = matches[word] & hours[word];
    if (bits == 0) continue;
    if (word == firstWord) bits &= ~std::uint64_t{0} << (from % 64);
    if (word == lastWord && to % 64 != 0) bits &= ~(~std::uint64_t{0} << (to % 64));
    while (bits != 0) {
      const int i = word * 64 + std::countr_zero(bits);
      bits &= bits - 1;
      found(CivilMinute{day.start.year, day.start.month, day.start.day, i / 60, i % 60});
    }
  }
}

// What a driver's text is compared as; nothing when it spells no triad and so matches nothing.
std::optional<MatchTarget> TargetOfText(std::u16string_view text) {
  const std::optional<Triad> triad = ParseTriad(text);
  return triad ? std::optional(TargetOf(*triad)) : std::nullopt;
}

}  // namespace

std::optional<Triad> ParseTriad(std::u16string_view text) {
  if (text.size() != 3 || !InTable(ConsonantTable, text[0]) || !InTable(VowelTable, text[1]) ||
      !InTable(ConsonantTable, text[2])) {
    return std::nullopt;
  }
  return Triad{static_cast<char>(text[0]), static_cast<char>(text[1]), static_cast<char>(text[2])};
}

SearchPlan MonthsOfYear(const Triad& triad, int year, double firstMonth, double lastMonth) {
  // Clamped while still a double, since most values would not fit an int; fmax takes the
  // bound where the month is no number.
  const int first = static_cast<int>(std::fmin(std::fmax(firstMonth, 1.0), 13.0));
  const int last = static_cast<int>(std::fmin(std::fmax(lastMonth, 0.0), 12.0));
  return {triad, {year, first, 1, 0, 0}, {year, last, DaysInMonth(year, last), 23, 59}, {}};
}

// The page's build lets the driver yield to the browser only from functions it names, this one
// among them: the driver is called from this body and nowhere else.
SearchEnd RunSearch(const SearchPlan& plan, const HashKey& key, SearchDriver& driver,
                    const SearchOptions& options) {
  DayMatcher matcher(key, options.path);
  const DayMask hours = HourMask(plan.hours);
  std::optional<MatchTarget> target = TargetOf(plan.triad);
  const auto matched = [&driver](const CivilMinute& m) { driver.Matched(m); };
  std::uint64_t allowed = 0;  // candidates that pass before the driver is asked again
  for (const PlannedDay& day : PlanDays(plan)) {
    DayMask matches;
    bool found = false;  // whether `matches` holds this day's matches of the current target
    for (int minute = day.from; minute < day.to;) {
      if (allowed == 0) {
        const Allowance allowance = driver.BeforeCandidate();
        if (allowance.stops()) return SearchEnd::Stopped;
        allowed = allowance.candidates();
        if (const std::optional<std::u16string_view> text = driver.TriadTextIfChanged()) {
          target = TargetOfText(*text);
          found = false;
        }
      }
      const auto left = static_cast<std::uint64_t>(day.to - minute);
      const int end = allowed >= left ? day.to : minute + static_cast<int>(allowed);
      if (target) {
        if (!found) matcher.Find(day.dayByte, day.yearByte, *target, matches);
        found = true;
        Report(matches, hours, day, minute, end, matched);
      }
      allowed -= static_cast<std::uint64_t>(end - minute);
      minute = end;
    }
  }
  return SearchEnd::Completed;
}

void FindMatches(const SearchPlan& plan, const HashKey& key,
                 const std::function<void(const CivilMinute&)>& found,
                 const SearchOptions& options) {
  DayMatcher matcher(key, options.path);
  const DayMask hours = HourMask(plan.hours);
  const MatchTarget target = TargetOf(plan.triad);
  for (const PlannedDay& day : PlanDays(plan)) {
    DayMask matches;
    matcher.Find(day.dayByte, day.yearByte, target, matches);
    Report(matches, hours, day, day.from, day.to, found);
  }
}

}  // namespace zorvane
