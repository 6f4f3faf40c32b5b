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

  return FieldSearch{MonthsOfYear(*triad, static_cast<int>(year), first, last), first, last};
}

}  // namespace zorvane
