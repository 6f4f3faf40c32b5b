#include "cli/span.h"

#include <string>
#include <string_view>
#include <utility>

#include "cli/cli_error.h"
#include "cli/common_arguments.h"

namespace zorvane {
namespace {

std::string YearRule(std::string_view what) {
  return std::string(what) + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

// A range of whole numbers from `lowest` to `highest` given as `option`: "FIRST-LAST" or one.
std::pair<int, int> RangeFromText(std::string_view text, Option option, std::string_view example,
                                  const std::string& rule, int lowest, int highest) {
  const std::string name(Name(option));
  const auto range = ReadRange(text);
  if (!range) throw CliError(name + " must be written FIRST-LAST, as " + std::string(example));
  if (range->first < lowest || range->second > highest) throw CliError(rule);
  if (range->first > range->second) {
    throw CliError(name + " runs backwards; write the earlier one first, as " +
                   std::string(example));
  }
  return *range;
}

}  // namespace

SearchSpan ReadSpan(const Arguments& arguments, const LocalMinute& now) {
  const auto year = arguments.Value(Option::Year);
  const auto years = arguments.Value(Option::Years);
  const auto months = arguments.Value(Option::Months);
  const auto from = arguments.Value(Option::From);
  const auto to = arguments.Value(Option::To);
  const auto hours = arguments.Value(Option::Hours);
  const auto weekdays = arguments.Value(Option::Weekdays);
  const std::string fromAndTo = Names({Option::From, Option::To}, "and");
  if (year && years) throw CliError(BothGiven(Option::Year, Option::Years));
  if (from.has_value() != to.has_value()) {
    throw CliError(fromAndTo + " go together; give both or neither");
  }
  if (from && (year || years || months)) {
    throw CliError(fromAndTo + " stand in place of " +
                   Names({Option::Year, Option::Years, Option::Months}, "and") +
                   "; give one or the other");
  }

  SearchSpan span;
  if (hours) {
    const auto range = ReadRange(*hours);
    if (!range || range->first > 23 || range->second > 23) {
      throw CliError(std::string(Name(Option::Hours)) +
                     " must be written FIRST-LAST with hours 0-23, as 9-17");
    }
    span.hours = {range->first, range->second};
  }
  if (weekdays) {
    span.weekdays = ReadWeekdays(*weekdays);
    if (!span.weekdays) {
      throw CliError(std::string(Name(Option::Weekdays)) +
                     " must be days mon to sun: one, a range or a list, as mon-fri, fri-mon or "
                     "sat,sun");
    }
  }

  if (from) {
    const std::string fromName(Name(Option::From)), toName(Name(Option::To));
    span.first = WhenFromText(*from, now, fromName).first;
    span.last = WhenFromText(*to, now, toName).last;
    if (span.last < span.first) {
      throw CliError(fromName + " is after " + toName + "; give the earlier minute first");
    }
    if (span.first.year < kFirstYear || span.last.year > kLastYear) {
      throw CliError(YearRule(fromAndTo + " must lie in the years "));
    }
    return span;
  }

  std::pair<int, int> yearRange;
  std::pair<int, int> monthRange = {1, 12};
  if (!year && !years) yearRange = {now().year, now().year};
  if (years) {
    yearRange =
        RangeFromText(*years, Option::Years, "2020-2026",
                      YearRule("the years must be whole numbers from "), kFirstYear, kLastYear);
  }
  if (year) {
    const std::optional<int> y = WholeNumber(*year);
    if (!y || *y < kFirstYear || *y > kLastYear) {
      throw CliError(YearRule("the year must be a whole number from "));
    }
    yearRange = {*y, *y};
  }
  if (months) {
    monthRange = RangeFromText(*months, Option::Months, "3-5",
                               "the months must be whole numbers from 1 to 12", 1, 12);
  }
  SearchSpan inYears =
      YearsSpan(yearRange.first, yearRange.second, monthRange.first, monthRange.second);
  inYears.hours = span.hours;
  inYears.weekdays = span.weekdays;
  return inYears;
}

}  // namespace zorvane
