// zorvane-cli's options, each declared once: its spelling, the placeholder of its value, its
// help line and what a shell offers for its value. Parsing, value look-ups, suggestions, the
// usage, the man page and the shell completions all read this table; the code names an option
// by its identity, never by its spelling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// In the order the usage, the man page and the suggestions take them.
enum class Option : std::uint8_t {
  Key,
  PassPhrase,
  KeyFile,
  PassPhraseFile,
  Year,
  Years,
  Months,
  From,
  To,
  Hours,
  Weekdays,
  Batch,
  Format,
  Count,
  EndOfOptions,  // "--": every later word is an operand
  Help,
  Version,
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Option::Version) + 1;

// Options as a command takes them or a run gives them; listed in Option's order.
class OptionSet {
 public:
  constexpr OptionSet() = default;
  constexpr OptionSet(std::initializer_list<Option> options) {
    for (const Option option : options) bits_ |= Bit(option);
  }

  constexpr bool Has(Option option) const { return (bits_ & Bit(option)) != 0; }
  constexpr void Add(Option option) { bits_ |= Bit(option); }
  constexpr OptionSet operator|(OptionSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr OptionSet operator-(OptionSet other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr bool operator==(const OptionSet&) const = default;

 private:
  static constexpr std::uint32_t Bit(Option option) {
    return std::uint32_t{1} << static_cast<unsigned>(option);
  }
  static constexpr OptionSet FromBits(std::uint32_t bits) {
    OptionSet set;
    set.bits_ = bits;
    return set;
  }
  std::uint32_t bits_ = 0;
};

// What every command takes besides its own options, and what may stand for a command: an
// option word that asks for an answer in place of the command's.
inline constexpr OptionSet kEveryCommandTakes{Option::EndOfOptions, Option::Help, Option::Version};
inline constexpr OptionSet kAnswerOptions{Option::Help, Option::Version};

// A word an option's value may be, and what it stands for (empty where the option's help line
// says it already).
struct Choice {
  std::string_view word;
  std::string_view help;
};

// What a shell offers for an option's value.
enum class Offer : std::uint8_t {
  Nothing,  // a number, a range or a minute: the shell shows the help line alone
  Choices,  // the option's choices
  Files,    // the names of files
};

struct OptionRow {
  Option option;
  std::string_view name;         // "--year"
  std::string_view shortName;    // "-h"; empty where there is none. One that takes a value
                                 // takes it as the next word or joined on: -y2014
  std::string_view placeholder;  // "Y"; empty for an option that takes no value
  // One line, lower-case and without a full stop, for the man page and the shells; FIRST_YEAR
  // and LAST_YEAR stand for the calendar's own (see WithCalendarYears).
  std::string_view help;
  Offer offer = Offer::Nothing;
  std::span<const Choice> choices = {};

  bool TakesValue() const { return !placeholder.empty(); }
};

// Every option, in Option's order.
std::span<const OptionRow> OptionTable();
const OptionRow& RowOf(Option option);
std::string_view Name(Option option);

// The option spelt `word` in full, long or short.
std::optional<Option> FindOption(std::string_view word);

// "--year Y", or "--count": the option as a synopsis writes it.
std::string Synopsis(Option option);

// "--year, --years and --months", with `last` ("and", "or") before the last name.
std::string Names(std::initializer_list<Option> options, std::string_view last);

// "a, b or c": the items with `last` before the last one.
std::string Listed(std::span<const std::string_view> items, std::string_view last);

// The text with FIRST_YEAR and LAST_YEAR put in as the calendar's first and last years.
std::string WithCalendarYears(std::string_view text);

}  // namespace zorvane
