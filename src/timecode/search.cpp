#include "timecode/search.h"

#include <algorithm>
#include <array>

#include "timecode/internal/day_matcher.h"
#include "timecode/internal/match_target.h"
#include "timecode/internal/plan_walk.h"

namespace zorvane {
namespace {

bool InTable(std::string_view table, char16_t c) {
  return c < 0x80 && table.find(static_cast<char>(c)) != std::string_view::npos;
}

// `v` within [low, high], and `low` where it is no number.
double Clamp(double v, double low, double high) { return v >= low ? std::min(v, high) : low; }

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

PlannedMonths PlanMonths(const SearchPlan& plan) {
  PlannedMonths months;
  const CivilMinute& first = plan.first;
  CivilMinute last = plan.last;
  if (last.year != first.year) last = {first.year, 12, 31, 23, 59};
  if (last < first) return months;
  for (int month = std::max(first.month, 1); month <= std::min(last.month, 12); ++month) {
    const int firstDay = month == first.month ? std::max(first.day, 1) : 1;
    const int lastDay =
        std::min(month == last.month ? last.day : 31, DaysInMonth(first.year, month));
    if (firstDay > lastDay) continue;
    const bool startsInside = month == first.month && firstDay == first.day;
    const bool endsInside = month == last.month && lastDay == last.day;
    const TimeBytes bytes = PackMinute({first.year, month, firstDay, 0, 0});
    months.months[static_cast<std::size_t>(months.count++)] = {
        month,
        firstDay,
        lastDay,
        startsInside ? std::clamp(first.hour * 60 + first.minute, 0, kMinutesPerDay) : 0,
        endsInside ? std::clamp(last.hour * 60 + last.minute + 1, 0, kMinutesPerDay)
                   : kMinutesPerDay,
        bytes[2],
        bytes[3]};
  }
  return months;
}

SearchPlan MonthsOfYear(const Triad& triad, int year, double firstMonth, double lastMonth) {
  // Clamped while still a double, since most values would not fit an int; a month that is no
  // number takes the lower bound.
  const int first = static_cast<int>(Clamp(firstMonth, 1.0, 13.0));
  const int last = static_cast<int>(Clamp(lastMonth, 0.0, 12.0));
  return {triad, {year, first, 1, 0, 0}, {year, last, DaysInMonth(year, last), 23, 59}, {}};
}

// The page's build lets the driver yield to the browser only from functions it names, this one
// among them: the driver is called from this body and nowhere else.
SearchEnd RunSearch(const SearchPlan& plan, const HashKey& key, SearchDriver& driver,
                    const SearchOptions& options) {
  DayMatcher matcher(key, options.path);
  matcher.SetHours(HourMask(plan.hours.first, plan.hours.last));
  std::optional<MatchTarget> target = TargetOf(plan.triad);
  matcher.SetTarget(*target);
  std::uint64_t allowed = 0;  // candidates that pass before the driver is asked again
  DayRun run;
  // Matches go to the driver a stretch at a time, always before it is asked again.
  std::array<CivilMinute, 256> matches;
  std::size_t matchCount = 0;
  const auto handOver = [&] {
    if (matchCount != 0) driver.MatchedMany(std::span(matches.data(), matchCount));
    matchCount = 0;
  };
  for (const PlannedMonth& m : PlanMonths(plan)) {
    // The run's days from this index on hold the matches of the current target; those of them
    // with any are `found`.
    int foundFrom = m.Days();
    std::uint32_t found = 0;
    const auto matched = [&](int i, int minute) {
      if (matchCount == matches.size()) handOver();
      matches[matchCount++] = {plan.first.year, m.month, m.firstDay + i, minute / 60, minute % 60};
    };
    // The month's candidates one span of allowed ones at a time.
    for (int at = m.Start(); at < m.End();) {
      if (allowed == 0) {
        handOver();
        const Allowance allowance = driver.BeforeCandidate();
        if (allowance.stops()) return SearchEnd::Stopped;
        allowed = allowance.candidates();
        if (const std::optional<std::u16string_view> text = driver.TriadTextIfChanged()) {
          target = TargetOfText(*text);
          if (target) matcher.SetTarget(*target);
          foundFrom = m.Days();
        }
      }
      const auto left = static_cast<std::uint64_t>(m.End() - at);
      const int end = allowed >= left ? m.End() : at + static_cast<int>(allowed);
      if (target) {
        const int day = at / kMinutesPerDay;
        if (day < foundFrom) {
          // The rest of the month at once, while the target holds.
          found = matcher.Find(static_cast<std::uint8_t>(m.firstDayByte + day), m.yearByte,
                               m.Days() - day, run, day);
          foundFrom = day;
        }
        ReportRun(run, found, at, end, matched);
      }
      allowed -= static_cast<std::uint64_t>(end - at);
      at = end;
    }
  }
  handOver();
  return SearchEnd::Completed;
}

void FindMatches(const SearchPlan& plan, const HashKey& key,
                 const std::function<void(const CivilMinute&)>& found,
                 const SearchOptions& options) {
  DayMatcher matcher(key, options.path);
  FindPlanMatches(matcher, plan, [&](int month, int day, int minute) {
    found({plan.first.year, month, day, minute / 60, minute % 60});
  });
}

}  // namespace zorvane
