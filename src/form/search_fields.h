// How the window reads its search fields: the triad, year and month texts turned into a search
// plan, or the message that the results field shows instead.
#pragma once

#include <string_view>
#include <variant>

#include "timecode/search.h"

namespace zorvane {

enum class SearchError { InvalidTriad, InvalidYear, InvalidMonth };

// The results text that stands for the error: "Invalid Triad", "Invalid Year", "Invalid Month".
std::u16string_view MessageFor(SearchError error);

// A search as its fields ask for it: the plan, and the months as read, which may lie outside
// 1-12 (where they have no minutes) or be in the wrong order (no months at all).
struct FieldSearch {
  SearchPlan plan;
  double firstMonth;
  double lastMonth;
};

// Reads the field texts in the order the search does: the (already upper-cased) triad, then the
// year, a whole number in the calendar's years, then the months, whole numbers.
std::variant<FieldSearch, SearchError> PlanSearch(std::u16string_view triadText,
                                                  std::u16string_view yearText,
                                                  std::u16string_view firstMonthText,
                                                  std::u16string_view lastMonthText);

}  // namespace zorvane
