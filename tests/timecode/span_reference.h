// The minutes of a span and their timecodes worked out one by one with plain loops, as the
// measure of the searches over spans: sequences, many queries and the codes of a span.
#pragma once

#include <algorithm>
#include <vector>

#include "timecode/calendar.h"
#include "timecode/sequence.h"
#include "timecode/span.h"
#include "timecode/timecode.h"

namespace zorvane {
namespace {

// Monday 0 to Sunday 6 of a Gregorian date from year 1 on, by Sakamoto's method; -1 for a
// 29 February that the Gregorian calendar lacks.
inline int WeekdayByHand(int year, int month, int day) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  if (month == 2 && day == 29 && !leap) return -1;
  static constexpr int kMonthShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int y = month < 3 ? year - 1 : year;
  const int sundayFirst = (y + y / 4 - y / 100 + y / 400 + kMonthShift[month - 1] + day) % 7;
  return (sundayFirst + 6) % 7;
}

// A minute of the span, its count of minutes from the first day's midnight, and its triad.
struct Stamped {
  long long at;
  CivilMinute minute;
  Triad triad;
};

// Every minute of the span in time order, counted day by day through the calendar's months;
// only those with a triad of `only` when it is given.
inline std::vector<Stamped> StampedByHand(const SearchSpan& span, const HashKey& key,
                                          const Sequence* only = nullptr) {
  const auto wanted = [only](const Triad& triad) {
    if (only == nullptr || triad == only->first) return true;
    return std::any_of(only->next.begin(), only->next.end(),
                       [&](const SequenceStep& step) { return step.triad == triad; });
  };
  std::vector<Stamped> minutes;
  long long day = 0;
  for (int year = span.first.year; year <= span.last.year; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int d = 1; d <= DaysInMonth(year, month); ++d, ++day) {
        if (month < span.firstMonth || month > span.lastMonth) continue;
        if (span.weekdays) {
          const int weekday = WeekdayByHand(year, month, d);
          if (weekday < 0 || !span.weekdays->Has(static_cast<Weekday>(weekday))) continue;
        }
        for (int hour = 0; hour < 24; ++hour) {
          const HourRange& h = span.hours;
          const bool inHours = h.first <= h.last ? hour >= h.first && hour <= h.last
                                                 : hour >= h.first || hour <= h.last;
          for (int minute = 0; inHours && minute < 60; ++minute) {
            const CivilMinute m{year, month, d, hour, minute};
            if (m < span.first || span.last < m) continue;
            const Triad triad = ComputeTriad(PackMinute(m), key);
            if (wanted(triad)) minutes.push_back({day * 1440 + hour * 60 + minute, m, triad});
          }
        }
      }
    }
  }
  return minutes;
}

// Every combination of the sequence among the minutes, one after another, in time order.
inline std::vector<CivilMinute> CombinationsByHand(const std::vector<Stamped>& minutes,
                                                   const Sequence& sequence) {
  std::vector<CivilMinute> found;
  std::vector<const Stamped*> chosen;
  const auto extend = [&](const auto& self, std::size_t step) -> void {
    if (step == sequence.next.size()) {
      for (const Stamped* s : chosen) found.push_back(s->minute);
      return;
    }
    const SequenceStep& next = sequence.next[step];
    const long long from = chosen.back()->at + next.gap.least;
    const long long to = chosen.back()->at + next.gap.most;
    auto at = std::lower_bound(minutes.begin(), minutes.end(), from,
                               [](const Stamped& s, long long n) { return s.at < n; });
    for (; at != minutes.end() && at->at <= to; ++at) {
      if (at->triad != next.triad) continue;
      chosen.push_back(&*at);
      self(self, step + 1);
      chosen.pop_back();
    }
  };
  for (const Stamped& s : minutes) {
    if (s.triad != sequence.first) continue;
    chosen = {&s};
    extend(extend, 0);
  }
  return found;
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// A sequence made from minutes that carry it, so that at least that combination is there to be
// found: each triad the timecode of its minute, under the key the tests search with.
struct SequenceCase {
  const char* name;
  SearchSpan span;
  std::vector<CivilMinute> stamped;  // the minutes whose triads make the sequence
  std::vector<Gap> gaps;             // one fewer
};

inline Sequence SequenceOf(const SequenceCase& c, const HashKey& key) {
  Sequence sequence{ComputeTriad(PackMinute(c.stamped.front()), key), {}};
  for (std::size_t i = 1; i < c.stamped.size(); ++i) {
    sequence.next.push_back({c.gaps[i - 1], ComputeTriad(PackMinute(c.stamped[i]), key)});
  }
  return sequence;
}

inline SearchSpan Within(CivilMinute first, CivilMinute last, HourRange hours = {},
                         std::optional<WeekdaySet> weekdays = std::nullopt) {
  SearchSpan span;
  span.first = first;
  span.last = last;
  span.hours = hours;
  span.weekdays = weekdays;
  return span;
}

inline SearchSpan Years(int first, int last, int firstMonth, int lastMonth, HourRange hours,
                        std::optional<WeekdaySet> weekdays = std::nullopt) {
  SearchSpan span = YearsSpan(first, last, firstMonth, lastMonth);
  span.hours = hours;
  span.weekdays = weekdays;
  return span;
}

constexpr WeekdaySet kEveryWeekday = WeekdaySet::Range(Weekday::Monday, Weekday::Sunday);
constexpr WeekdaySet kWorkingDays = WeekdaySet::Range(Weekday::Monday, Weekday::Friday);
constexpr WeekdaySet kWeekend = WeekdaySet::Range(Weekday::Saturday, Weekday::Sunday);

// Across a year's end and leap days (the calendar's 29 February of 2100 too), with gaps a
// minute wide and thousands wide, weekdays around days that only this calendar has, and a
// range of years long enough that the 128-year pattern repeats.
inline const std::vector<SequenceCase>& SequenceCases() {
  static const std::vector<SequenceCase> cases = {
      {"OneTriad", Within({2014, 1, 1, 0, 0}, {2014, 1, 9, 23, 59}), {{2014, 1, 5, 13, 7}}, {}},
      {"AcrossTheYearsEnd",
       Within({2015, 12, 31, 12, 0}, {2016, 1, 1, 12, 0}),
       {{2015, 12, 31, 23, 50}, {2016, 1, 1, 0, 5}},
       {{10, 20}}},
      {"NextMinuteAcrossTheYearsEnd",
       Within({2015, 12, 31, 23, 0}, {2016, 1, 1, 0, 59}),
       {{2015, 12, 31, 23, 59}, {2016, 1, 1, 0, 0}},
       {{1, 1}}},
      {"OverALeapDay",
       Within({2016, 2, 27, 0, 0}, {2016, 3, 2, 23, 59}),
       {{2016, 2, 28, 23, 58}, {2016, 3, 1, 0, 2}},
       {{2, 1500}}},
      {"ThreeTriadsThroughALeapDay",
       Within({2016, 2, 28, 0, 0}, {2016, 3, 1, 23, 59}),
       {{2016, 2, 28, 22, 0}, {2016, 2, 29, 12, 0}, {2016, 3, 1, 1, 0}},
       {{800, 900}, {780, 780}}},
      {"TheCalendarsOwnLeapDayOf2100",
       Within({2100, 2, 28, 0, 0}, {2100, 3, 1, 23, 59}),
       {{2100, 2, 28, 23, 59}, {2100, 2, 29, 0, 30}},
       {{1, 60}}},
      {"WeekdaysLeaveOut2100sLeapDay",
       Within({2100, 2, 28, 0, 0}, {2100, 3, 1, 23, 59}, {}, kEveryWeekday),
       {{2100, 2, 28, 23, 0}, {2100, 3, 1, 1, 0}},
       {{1, 1600}}},
      {"WeekdaysAcross1900sLeapDay",
       Within({1900, 2, 26, 0, 0}, {1900, 3, 4, 23, 59}, {}, kEveryWeekday),
       {{1900, 2, 28, 23, 0}, {1900, 3, 1, 1, 0}},
       {{1500, 1600}}},
      {"WorkingDaysAround1900",
       Within({1899, 12, 20, 0, 0}, {1900, 3, 10, 23, 59}, {9, 16}, kWorkingDays),
       {{1900, 1, 2, 10, 0}},
       {}},
      {"AWeekendsHours",
       Within({2026, 1, 1, 0, 0}, {2026, 1, 31, 23, 59}, {9, 17}, kWeekend),
       {{2026, 1, 3, 10, 0}, {2026, 1, 4, 16, 0}},
       {{1700, 1900}}},
      {"WideGapsOverNights",
       Within({2026, 3, 1, 0, 0}, {2026, 3, 10, 23, 59}, {20, 7}),
       {{2026, 3, 2, 22, 0}, {2026, 3, 8, 3, 0}},
       {{1, 10000}}},
      {"YearsThatRepeat",
       Years(0, 300, 1, 2, {23, 0}),
       {{4, 1, 31, 23, 58}, {4, 2, 1, 0, 3}},
       {{1, 120}}},
      {"YearsThatRepeatOnWorkingDays",
       Years(1, 300, 1, 3, {23, 0}, kWorkingDays),
       {{4, 2, 28, 23, 58}, {4, 2, 29, 0, 3}},
       {{1, 90}}},
      // The last year shares the first's pattern, but its combination would end past the span.
      {"AcrossEveryYearsEnd",
       Years(2014, 2142, 1, 12, {23, 0}),
       {{2014, 12, 31, 23, 40}, {2015, 1, 1, 0, 20}},
       {{30, 50}}},
  };
  return cases;
}

}  // namespace
}  // namespace zorvane
