#include "cli/options.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "timecode/calendar.h"

namespace zorvane {
namespace {

// A secret on the command line, or "-" to read it from standard input.
constexpr Choice kStandardInput[] = {{"-", ""}};

// What a shell offers for --weekdays: each day, and the two sets most asked for.
constexpr Choice kWeekdays[] = {{"mon", ""}, {"tue", ""},     {"wed", ""},
                                {"thu", ""}, {"fri", ""},     {"sat", ""},
                                {"sun", ""}, {"mon-fri", ""}, {"sat,sun", ""}};

// In OutputFormat's order.
constexpr Choice kFormats[] = {
    {"text",
     "the default: YYYY/MM/DD   HH:MM for find, a tab between a sequence's; the triad for code, "
     "after the minute for --from"},
    {"iso", "YYYY-MM-DDTHH:MM, followed by the triad for code"},
    {"csv", "with a header line"},
    {"json", "one object a line"},
};

constexpr std::array<OptionRow, kOptionCount> kOptions = {{
    {Option::Key, "--key", "-k", "HEX",
     "the key, exactly 16 hexadecimal digits; - reads it from standard input", Offer::Choices,
     kStandardInput},
    {Option::PassPhrase, "--pass-phrase", "-p", "TEXT",
     "the pass phrase that derives the key; - reads it from standard input", Offer::Choices,
     kStandardInput},
    {Option::KeyFile, "--key-file", "", "FILE", "read the key from the first line of the file",
     Offer::Files},
    {Option::PassPhraseFile, "--pass-phrase-file", "", "FILE",
     "read the pass phrase from the first line of the file", Offer::Files},
    {Option::Year, "--year", "-y", "Y",
     "the year to search, FIRST_YEAR to LAST_YEAR; the current one by default"},
    {Option::Years, "--years", "", "Y1-Y2", "the years to search, as 2020-2026"},
    {Option::Months, "--months", "-m", "M1-M2", "the months of each year, as 3-5; 1-12 by default"},
    {Option::From, "--from", "", "WHEN",
     "the first minute, YYYY-MM-DDTHH:MM, a day's first (YYYY-MM-DD), now or today"},
    {Option::To, "--to", "", "WHEN",
     "the last minute, YYYY-MM-DDTHH:MM, a day's last (YYYY-MM-DD), now or today"},
    {Option::Hours, "--hours", "", "H1-H2",
     "only the minutes whose hour lies in the range, as 9-17; 22-5 wraps past midnight"},
    {Option::Weekdays, "--weekdays", "", "D",
     "only the days of these weekdays, mon to sun: a day, a range (mon-fri, fri-mon) or a list "
     "(sat,sun)",
     Offer::Choices, kWeekdays},
    {Option::Batch, "--batch", "", "FILE",
     "read one query a line from the file (- for standard input) in place of TRIAD", Offer::Files},
    {Option::Format, "--format", "-f", "F", "how each result is written", Offer::Choices, kFormats},
    {Option::Count, "--count", "-c", "", "print only the number of matches"},
    {Option::EndOfOptions, "--", "", "",
     "end the options: every later word is an operand, even one that starts with -"},
    {Option::Help, "--help", "-h", "", "print the usage and exit"},
    {Option::Version, "--version", "-V", "", "print the version and the licence and exit"},
}};

constexpr bool InOptionOrder() {
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    if (static_cast<std::size_t>(kOptions[i].option) != i) return false;
  }
  return true;
}
static_assert(InOptionOrder(), "a row for every option, in Option's order");

constexpr bool OffersWhatItHas() {
  for (const OptionRow& row : kOptions) {
    const bool offersChoices = row.offer == Offer::Choices;
    if (offersChoices == row.choices.empty()) return false;
    if (row.offer != Offer::Nothing && row.placeholder.empty()) return false;
  }
  return true;
}
static_assert(OffersWhatItHas(), "choices where they are offered, and only for a value");

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptions; }

const OptionRow& RowOf(Option option) { return kOptions[static_cast<std::size_t>(option)]; }

std::string_view Name(Option option) { return RowOf(option).name; }

std::optional<Option> FindOption(std::string_view word) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionRow& row) {
    return word == row.name || (!row.shortName.empty() && word == row.shortName);
  });
  if (found == kOptions.end()) return std::nullopt;
  return found->option;
}

std::string Synopsis(Option option) {
  const OptionRow& row = RowOf(option);
  std::string text(row.name);
  if (row.TakesValue()) text.append(" ").append(row.placeholder);
  return text;
}

std::string Names(std::initializer_list<Option> options, std::string_view last) {
  std::vector<std::string_view> names;
  for (const Option option : options) names.push_back(Name(option));
  return Listed(names, last);
}

std::string Listed(std::span<const std::string_view> items, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i + 1 == items.size() && i > 0) {
      text.append(" ").append(last).append(" ");
    } else if (i > 0) {
      text.append(", ");
    }
    text.append(items[i]);
  }
  return text;
}

std::string WithCalendarYears(std::string_view text) {
  std::string result(text);
  for (const auto& [name, year] : {std::pair{"FIRST_YEAR", kFirstYear}, {"LAST_YEAR", kLastYear}}) {
    const std::string_view placeholder(name);
    for (std::size_t at = result.find(placeholder); at != std::string::npos;
         at = result.find(placeholder, at)) {
      result.replace(at, placeholder.size(), std::to_string(year));
    }
  }
  return result;
}

}  // namespace zorvane
