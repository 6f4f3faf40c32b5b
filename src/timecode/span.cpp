#include "timecode/span.h"

#include <algorithm>

namespace zorvane {

SearchSpan YearsSpan(int firstYear, int lastYear, int firstMonth, int lastMonth) {
  SearchSpan span;
  span.first = {firstYear, firstMonth, 1, 0, 0};
  span.last = {lastYear, lastMonth, DaysInMonth(lastYear, lastMonth), 23, 59};
  span.firstMonth = firstMonth;
  span.lastMonth = lastMonth;
  return span;
}

bool InSpanAnyWeekday(const SearchSpan& span, const CivilMinute& minute) {
  const HourRange& h = span.hours;
  const bool inHours = h.first <= h.last ? minute.hour >= h.first && minute.hour <= h.last
                                         : minute.hour >= h.first || minute.hour <= h.last;
  return span.first <= minute && minute <= span.last && minute.month >= span.firstMonth &&
         minute.month <= span.lastMonth && inHours;
}

bool InSpan(const SearchSpan& span, const CivilMinute& minute) {
  return InSpanAnyWeekday(span, minute) && OnWeekdays(span.weekdays, minute);
}

SearchPlan YearPlan(const SearchSpan& span, int year, const Triad& triad) {
  const CivilMinute monthsFirst = {year, span.firstMonth, 1, 0, 0};
  const CivilMinute monthsLast = {year, span.lastMonth, DaysInMonth(year, span.lastMonth), 23, 59};
  return {triad, std::max(span.first, monthsFirst), std::min(span.last, monthsLast), span.hours};
}

std::vector<SearchPlan> YearPlans(const SearchSpan& span, const Triad& triad) {
  std::vector<SearchPlan> plans;
  for (int year = span.first.year; year <= span.last.year; ++year) {
    plans.push_back(YearPlan(span, year, triad));
  }
  return plans;
}

}  // namespace zorvane
