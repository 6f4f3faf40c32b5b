// The words of a zorvane-cli command line: options with values, flags and operands, and the
// readers for the values the commands take.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/local_minute.h"
#include "cli/options.h"
#include "timecode/calendar.h"
#include "timecode/weekday.h"

namespace zorvane {

// What reading a command's words needs of it: its name, for messages, and the options it
// takes besides kEveryCommandTakes.
struct CommandShape {
  std::string_view name;
  OptionSet options;
  // Once the first operand has come, every later word is an operand too, as after "--".
  bool operandsEndOptions = false;
};

// An operand and its place among the words after the command, counted from 1.
struct Operand {
  std::string text;
  std::size_t place;
};

struct Arguments {
  // An option word asked for the usage (-h, --help) or the version (-V, --version); the words
  // after it were not read.
  std::optional<Option> answer;
  std::vector<Operand> operands;

  bool Has(Option option) const { return given_.Has(option); }
  // The value of an option that takes one, when it was given.
  std::optional<std::string_view> Value(Option option) const;
  void Give(Option option, std::string value = {});

 private:
  OptionSet given_;
  std::array<std::string, kOptionCount> values_;
};

// Reads the words after the command. An option takes its value as --name=value or as the next
// word (a short form as -nVALUE or the next word), and a value is never read as an option; "--"
// ends the options; a word of "-" alone is an operand. Throws CliError, naming the word by its
// place and never showing it, for an unknown option (with the nearest known one, if any), an option
// given twice or a missing value.
Arguments ReadArguments(const std::vector<std::string>& words, const CommandShape& shape);

// "2nd", "11th", "23rd".
std::string Ordinal(std::size_t n);

// "the 2nd word after 'find'": a word named without showing it, which may be a secret.
std::string WordPlace(std::string_view command, std::size_t place);

// The first of the nearest names in `known` that `word` would be with one letter (in names of
// up to four letters) or two letters changed, added, dropped or swapped; none if none is.
std::optional<std::string_view> NearestName(std::string_view word,
                                            std::span<const std::string_view> known);

// Decimal digits alone; digits beyond int's range read as the largest int, which every range
// of the program refuses as out of range.
std::optional<int> WholeNumber(std::string_view text);

// "A-B", or "A" for A-A, with whole numbers; the first may come after the last.
std::optional<std::pair<int, int>> ReadRange(std::string_view text);

// YYYY-MM-DDTHH:MM or "YYYY-MM-DD HH:MM"; the minute need not be one of the calendar.
std::optional<CivilMinute> ReadMinute(std::string_view text);

// The minutes a WHEN stands for, from the first to the last: one minute, a whole day written
// YYYY-MM-DD, "now" (the minute `now`) or "today" (now's day).
struct When {
  CivilMinute first;
  CivilMinute last;
};
std::optional<When> ReadWhen(std::string_view text, const LocalMinute& now);

// Days mon to sun (of any case), a range of them (mon-fri; fri-mon wraps past Sunday), or a
// comma list of days and ranges (sat,sun).
std::optional<WeekdaySet> ReadWeekdays(std::string_view text);

// In the order of --format's choices.
enum class OutputFormat { Text, Iso, Csv, Json };
std::optional<OutputFormat> ReadFormat(std::string_view text);

}  // namespace zorvane
