// The minutes a search covers, as find's options give them: read and checked into plain
// values first, then made into one plan a year.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "timecode/calendar.h"
#include "timecode/search.h"

namespace zorvane {

struct SearchSpan {
  // From one minute to another, both included, across years if need be (--from, --to); when
  // there are none, the months of each of the years.
  std::optional<std::pair<CivilMinute, CivilMinute>> fromTo;
  std::pair<int, int> years;
  std::pair<int, int> months{1, 12};
  HourRange hours;
};

// Reads --year, --years, --months, --from, --to and --hours; the year defaults to `now`'s.
// Throws CliError for a value it cannot read, one out of range or options that do not go
// together.
SearchSpan ReadSpan(const Arguments& arguments, const CivilMinute& now);

// One plan a year of the span, in time order.
std::vector<SearchPlan> PlansOf(const SearchSpan& span, const Triad& triad);

}  // namespace zorvane
