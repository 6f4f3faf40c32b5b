#include "timecode/span_codes.h"

#include <array>

#include "timecode/internal/day_triads.h"
#include "timecode/internal/day_walk.h"

namespace zorvane {

void CodesOfSpan(const SearchSpan& span, const HashKey& key, const CodesFound& found) {
  DayTriads dayTriads(key);
  std::array<TriadCode, kMinutesPerDay> codes;
  std::array<Triad, kMinutesPerDay> triads;
  ForEachDay(span.first, span.last, [&](const CivilMinute& day, int from, int to) {
    if (day.month < span.firstMonth || day.month > span.lastMonth ||
        !OnWeekdays(span.weekdays, day)) {
      return;
    }
    const TimeBytes bytes = PackMinute(day);
    dayTriads.Find(bytes[2], bytes[3], codes.data());
    ForEachHourStretch(span.hours, from, to, [&](int first, int end) {
      for (int i = first; i < end; ++i) triads[i] = TriadOfCode(codes[i]);
      found({day.year, day.month, day.day, first / 60, first % 60},
            std::span(triads).subspan(first, end - first));
    });
  });
}

}  // namespace zorvane
