// The days that a stretch of minutes touches, one at a time. Internal to the core.
#pragma once

#include "timecode/calendar.h"
#include "timecode/sequence.h"

namespace zorvane {

// Calls visit(day, from, to) for each day from the first minute's to the last's, in time
// order: `day` at hour and minute 0, and the minutes of that day [from, to) that lie from
// `first` to `last`. Nothing when `last` comes before `first`.
template <class Visit>
void ForEachDay(const CivilMinute& first, const CivilMinute& last, Visit&& visit) {
  if (last < first) return;
  CivilMinute day = {first.year, first.month, first.day, 0, 0};
  int from = first.hour * 60 + first.minute;
  for (;;) {
    const bool lastDay = day.year == last.year && day.month == last.month && day.day == last.day;
    visit(day, from, lastDay ? last.hour * 60 + last.minute + 1 : kMinutesPerDay);
    if (lastDay) return;
    day = NextMinute({day.year, day.month, day.day, 23, 59});
    from = 0;
  }
}

// Calls visit(from, to) for the stretches of minutes of a day [from, to) whose hours lie in
// `hours` (as HourRange says) and that lie in [dayFrom, dayTo), in time order: two where the
// range wraps past midnight.
template <class Visit>
void ForEachHourStretch(const HourRange& hours, int dayFrom, int dayTo, Visit&& visit) {
  const auto clipped = [&](int from, int to) {
    from = from < dayFrom ? dayFrom : from;
    to = to > dayTo ? dayTo : to;
    if (from < to) visit(from, to);
  };
  if (hours.first <= hours.last) {
    clipped(hours.first * 60, (hours.last + 1) * 60);
  } else {
    clipped(0, (hours.last + 1) * 60);
    clipped(hours.first * 60, kMinutesPerDay);
  }
}

}  // namespace zorvane
