// A plan's candidates as the day matcher takes them: month by month, each month's days in one
// run; and the matches read back from the masks. Internal to the search.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "timecode/internal/day_matcher.h"
#include "timecode/search.h"

namespace zorvane {

// The days of one month that a plan searches, all sharing the packed byte 3; of the first day
// only the minutes from `from` on, of the last only those before `to`. Its candidates are the
// minutes [Start(), End()) of the month counted from the first day's midnight, with no gap.
struct PlannedMonth {
  int month;
  int firstDay;
  int lastDay;
  int from;
  int to;
  std::uint8_t firstDayByte;  // packed byte 2 of the first day; each later day's is one more
  std::uint8_t yearByte;

  int Days() const { return lastDay - firstDay + 1; }
  int Start() const { return from; }
  int End() const { return (lastDay - firstDay) * kMinutesPerDay + to; }
};

struct PlannedMonths {
  std::array<PlannedMonth, 12> months;
  int count = 0;

  const PlannedMonth* begin() const { return months.data(); }
  const PlannedMonth* end() const { return months.data() + count; }
};

// The months of the plan with any day, in time order.
PlannedMonths PlanMonths(const SearchPlan& plan);

// Hands found(minuteOfDay) every minute in [from, to) that the day's mask holds, in order;
// `words` marks the mask's words that hold any.
template <class Found>
void ReportDay(const DayMask& mask, std::uint32_t words, int from, int to, const Found& found) {
  if (from >= to) return;
  const int firstWord = from / 64;
  const int lastWord = (to - 1) / 64;
  words &= (~std::uint32_t{0} << firstWord) & (~std::uint32_t{0} >> (31 - lastWord));
  // Most days hold one match or two, each alone in its word: the loops are written so that
  // their branches go the same way for those.
  while (words != 0) {
    const int word = std::countr_zero(words);
    words &= words - 1;
    std::uint64_t bits = mask[static_cast<std::size_t>(word)];
    if (word == firstWord) bits &= ~std::uint64_t{0} << (from % 64);
    if (word == lastWord && to % 64 != 0) bits &= ~(~std::uint64_t{0} << (to % 64));
    if (bits == 0) continue;
    do {
      found(word * 64 + std::countr_zero(bits));
      bits &= bits - 1;
    } while (bits != 0);
  }
}

// Hands found(index, minuteOfDay) every match of the run's days `days` (bit i for index i)
// whose minute counted from index 0's midnight lies in [start, end), in order.
template <class Found>
void ReportRun(const DayRun& run, std::uint32_t days, int start, int end, const Found& found) {
  if (start >= end) return;
  const int first = start / kMinutesPerDay;
  const int last = (end - 1) / kMinutesPerDay;
  days &= (~std::uint32_t{0} << first) & (~std::uint32_t{0} >> (31 - last));
  while (days != 0) {
    const int i = std::countr_zero(days);
    days &= days - 1;
    const int midnight = i * kMinutesPerDay;
    ReportDay(run.masks[static_cast<std::size_t>(i)], run.words[static_cast<std::size_t>(i)],
              std::max(start - midnight, 0), std::min(end - midnight, kMinutesPerDay),
              [&](int minute) { found(i, minute); });
  }
}

// Hands found(month, day, minuteOfDay) every match of the plan, in time order.
template <class Found>
void FindPlanMatches(DayMatcher& matcher, const SearchPlan& plan, const Found& found) {
  matcher.SetTarget(TargetOf(plan.triad));
  matcher.SetHours(HourMask(plan.hours.first, plan.hours.last));
  DayRun run;
  for (const PlannedMonth& m : PlanMonths(plan)) {
    const std::uint32_t days = matcher.Find(m.firstDayByte, m.yearByte, m.Days(), run);
    ReportRun(run, days, m.Start(), m.End(),
              [&](int i, int minute) { found(m.month, m.firstDay + i, minute); });
  }
}

}  // namespace zorvane
