// The walk that sequence searches share, over the minutes of a triad wherever they come from:
// each year's combinations worked out once for all the years 128 apart whose plans agree, then
// re-dated and checked against the span's end and weekdays for each year. Internal to the core.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "timecode/search.h"
#include "timecode/sequence.h"
#include "timecode/span.h"

namespace zorvane {

// What makes two years' plans alike: the year's place in the 128-year pattern and the part of
// the year the plan covers.
using YearPattern = std::tuple<int, int, int, int, int, int, int, int, int>;
YearPattern PatternOf(const SearchPlan& plan);

// Where a walk finds the minutes of a triad.
class TriadMinutes {
 public:
  virtual ~TriadMinutes() = default;

  // Appends the minutes of the plan whose timecode is `triad`, in time order.
  virtual void OfPlan(const SearchPlan& plan, const Triad& triad,
                      std::vector<CivilMinute>& minutes) = 0;

  // Appends the numbers (MinuteNumber) of the minutes from `first` to `last`, both included
  // and both within the span's first and last minute, that lie in the span on any weekday and
  // whose timecode is `triad`, in time order.
  virtual void Between(const Triad& triad, std::int64_t first, std::int64_t last,
                       std::vector<std::int64_t>& numbers) = 0;
};

// Hands `found` each year's combinations of the sequence within the span, in time order; the
// plans are the span's YearPlans.
void WalkCombinations(const SearchSpan& span, const std::vector<SearchPlan>& plans,
                      const Sequence& sequence, TriadMinutes& minutes,
                      const CombinationsFound& found);

}  // namespace zorvane
