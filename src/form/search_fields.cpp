#include "form/search_fields.h"

#include <algorithm>
#include <cmath>

#include "form/number_text.h"

namespace zorvane {
namespace {

bool IsWhole(double v) { return !std::isfinite(v) || v == std::trunc(v); }

}  // namespace

std::u16string_view MessageFor(SearchError error) {
  switch (error) {
    case SearchError::InvalidTriad:
      return u"Invalid Triad";
    case SearchError::InvalidYear:
      return u"Invalid Year";
    case SearchError::InvalidMonth:
      return u"Invalid Month";
  }
  return {};
}

std::variant<FieldSearch, SearchError> PlanSearch(std::u16string_view triadText,
                                                  std::u16string_view yearText,
                                                  std::u16string_view firstMonthText,
                                                  std::u16string_view lastMonthText) {
  const std::optional<Triad> triad = ParseTriad(triadText);
  if (!triad) return SearchError::InvalidTriad;

  const double year = NumericValue(yearText);
  if (!IsWhole(year) || !(year >= kFirstYear && year <= kLastYear)) {
    return SearchError::InvalidYear;
  }

  const double first = NumericValue(firstMonthText);
  const double last = NumericValue(lastMonthText);
  if (!IsWhole(first) || !IsWhole(last)) return SearchError::InvalidMonth;

  // Months outside 1-12 have no days, so only the part of the range inside them is walked.
  const SearchPlan plan =
      MonthsOfYear(*triad, static_cast<int>(year), static_cast<int>(std::clamp(first, 1.0, 13.0)),
                   static_cast<int>(std::clamp(last, 0.0, 12.0)));
  return FieldSearch{plan, first, last};
}

}  // namespace zorvane
