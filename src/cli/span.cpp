#include "cli/span.h"

#include <string>
#include <string_view>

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

SearchSpan ReadSpan(const Arguments& arguments, const CivilMinute& now) {
  const auto year = arguments.Value(Option::Year);
  const auto years = arguments.Value(Option::Years);
  const auto months = arguments.Value(Option::Months);
  const auto from = arguments.Value(Option::From);
  const auto to = arguments.Value(Option::To);
  const auto hours = arguments.Value(Option::Hours);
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

  if (from) {
    const std::string fromName(Name(Option::From)), toName(Name(Option::To));
    const CivilMinute first = MinuteFromText(*from, fromName);
    const CivilMinute last = MinuteFromText(*to, toName);
    if (last < first) {
      throw CliError(fromName + " is after " + toName + "; give the earlier minute first");
    }
    if (first.year < kFirstYear || last.year > kLastYear) {
      throw CliError(YearRule(fromAndTo + " must lie in the years "));
    }
    span.fromTo = {first, last};
    return span;
  }

  span.years = {now.year, now.year};
  if (years) {
    span.years =
        RangeFromText(*years, Option::Years, "2020-2026",
                      YearRule("the years must be whole numbers from "), kFirstYear, kLastYear);
  }
  if (year) {
    const std::optional<int> y = WholeNumber(*year);
    if (!y || *y < kFirstYear || *y > kLastYear) {
      throw CliError(YearRule("the year must be a whole number from "));
    }
    span.years = {*y, *y};
  }
  if (months) {
    span.months = RangeFromText(*months, Option::Months, "3-5",
                                "the months must be whole numbers from 1 to 12", 1, 12);
  }
  return span;
}

std::vector<SearchPlan> PlansOf(const SearchSpan& span, const Triad& triad) {
  std::vector<SearchPlan> plans;
  if (span.fromTo) {
    const auto& [first, last] = *span.fromTo;
    for (int y = first.year; y <= last.year; ++y) {
      plans.push_back({triad, y == first.year ? first : CivilMinute{y, 1, 1, 0, 0},
                       y == last.year ? last : CivilMinute{y, 12, 31, 23, 59}, span.hours});
    }
    return plans;
  }
  for (int y = span.years.first; y <= span.years.second; ++y) {
    SearchPlan plan = MonthsOfYear(triad, y, span.months.first, span.months.second);
    plan.hours = span.hours;
    plans.push_back(plan);
  }
  return plans;
}

}  // namespace zorvane
