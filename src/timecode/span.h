// The minutes a search covers, as one plain value: from one minute to another, within some
// months of each year, some hours of each day and, if asked, some weekdays. The one-year plans
// of the search are made from it.
#pragma once

#include <optional>
#include <vector>

#include "timecode/calendar.h"
#include "timecode/search.h"
#include "timecode/weekday.h"

namespace zorvane {

struct SearchSpan {
  CivilMinute first;  // both included
  CivilMinute last;
  int firstMonth = 1;  // the months of every year, 1-12
  int lastMonth = 12;
  HourRange hours;
  std::optional<WeekdaySet> weekdays;  // every day of the calendar when none
};

// Months firstMonth to lastMonth (1-12, in order) of the years firstYear to lastYear.
SearchSpan YearsSpan(int firstYear, int lastYear, int firstMonth, int lastMonth);

// Whether the minute lies in the span: between its first and last minute, in its months and
// hours and on its weekdays.
bool InSpan(const SearchSpan& span, const CivilMinute& minute);

// The same without the weekdays, which repeat on no cycle of the years that the timecodes do.
bool InSpanAnyWeekday(const SearchSpan& span, const CivilMinute& minute);

// The plan of one year of the span (from the first minute's year to the last's): the span's
// minutes of that year on any weekday.
SearchPlan YearPlan(const SearchSpan& span, int year, const Triad& triad);

// One plan for each year from the first minute's to the last's, in time order, each with the
// span's minutes of that year on any weekday.
std::vector<SearchPlan> YearPlans(const SearchSpan& span, const Triad& triad);

}  // namespace zorvane
