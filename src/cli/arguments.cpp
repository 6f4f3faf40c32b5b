#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "cli/cli_error.h"

namespace zorvane {
namespace {

// Letters changed, added, dropped or swapped with their neighbour to make `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string UnknownOption(const CommandShape& shape, std::string_view name, std::size_t place) {
  std::vector<std::string_view> known;
  for (const OptionRow& row : OptionTable()) {
    if (shape.options.Has(row.option) || kAnswerOptions.Has(row.option)) {
      known.push_back(row.name);
    }
  }
  std::string message =
      WordPlace(shape.name, place) + " is not an option of " + std::string(shape.name);
  if (const auto nearest = NearestName(name, known)) {
    return message + "; did you mean " + std::string(*nearest) + "?";
  }
  if (shape.operandsEndOptions) {
    return message + "; a phrase that starts with '-' goes after " +
           std::string(Name(Option::EndOfOptions));
  }
  return message + " (see " + std::string(Name(Option::Help)) + ")";
}

// The option of the command whose short form the word starts with and which takes a value
// joined on to it, as -y2014.
std::optional<Option> ShortFormWithValue(std::string_view word, const CommandShape& shape) {
  if (word.size() <= 2 || word[1] == '-') return std::nullopt;
  const std::optional<Option> option = FindOption(word.substr(0, 2));
  if (!option || !shape.options.Has(*option) || !RowOf(*option).TakesValue()) return std::nullopt;
  return option;
}

}  // namespace

std::optional<std::string_view> Arguments::Value(Option option) const {
  if (!Has(option) || !RowOf(option).TakesValue()) return std::nullopt;
  return values_[static_cast<std::size_t>(option)];
}

void Arguments::Give(Option option, std::string value) {
  given_.Add(option);
  values_[static_cast<std::size_t>(option)] = std::move(value);
}

Arguments ReadArguments(const std::vector<std::string>& words, const CommandShape& shape) {
  Arguments arguments;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      arguments.operands.push_back({word, i + 1});
      if (shape.operandsEndOptions) optionsEnded = true;
      continue;
    }
    // These stand as whole words, never with a value.
    const std::optional<Option> whole = FindOption(word);
    if (whole == Option::EndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (whole && kAnswerOptions.Has(*whole)) {
      arguments.answer = whole;
      return arguments;
    }
    std::optional<Option> option;
    std::optional<std::string> joined;  // a value in the same word as its option
    if (const std::optional<Option> shortForm = ShortFormWithValue(word, shape)) {
      option = shortForm;
      joined = word.substr(2);
    } else {
      const std::size_t equals = word.find('=');
      const std::string_view written = std::string_view(word).substr(0, equals);
      option = FindOption(written);
      if (!option || !shape.options.Has(*option)) {
        throw CliError(UnknownOption(shape, written, i + 1));
      }
      if (equals != std::string::npos) joined = word.substr(equals + 1);
    }
    const std::string name(Name(*option));
    if (arguments.Has(*option)) throw CliError(name + " is given twice; give each option once");
    if (!RowOf(*option).TakesValue()) {
      if (joined) throw CliError(name + " takes no value; write it alone");
      arguments.Give(*option);
    } else if (joined) {
      arguments.Give(*option, *joined);
    } else if (i + 1 < words.size()) {
      arguments.Give(*option, words[++i]);
    } else {
      throw CliError(name + " needs a value, as the next word or after " + name + "=");
    }
  }
  return arguments;
}

std::string Ordinal(std::size_t n) {
  const std::size_t lastTwo = n % 100;
  const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                       : n % 10 == 1                  ? "st"
                       : n % 10 == 2                  ? "nd"
                       : n % 10 == 3                  ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

std::string WordPlace(std::string_view command, std::size_t place) {
  return "the " + Ordinal(place) + " word after '" + std::string(command) + "'";
}

std::optional<std::string_view> NearestName(std::string_view word,
                                            std::span<const std::string_view> known) {
  std::optional<std::string_view> nearest;
  std::size_t nearestDistance = 0;
  for (const std::string_view name : known) {
    const std::size_t letters = name.size() - std::min(name.find_first_not_of('-'), name.size());
    const std::size_t allowed = letters <= 4 ? 1 : 2;
    const std::size_t distance = EditDistance(word, name);
    if (distance <= allowed && (!nearest || distance < nearestDistance)) {
      nearest = name;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::optional<int> WholeNumber(std::string_view text) {
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  return value;
}

std::optional<std::pair<int, int>> ReadRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  const auto first = WholeNumber(text.substr(0, dash));
  const auto last = dash == std::string_view::npos ? first : WholeNumber(text.substr(dash + 1));
  if (!first || !last) return std::nullopt;
  return std::pair{*first, *last};
}

std::optional<CivilMinute> ReadMinute(std::string_view text) {
  const bool shaped = text.size() == 16 && text[4] == '-' && text[7] == '-' &&
                      (text[10] == 'T' || text[10] == ' ') && text[13] == ':';
  if (!shaped) return std::nullopt;
  const auto field = [&](std::size_t at, std::size_t length) {
    return WholeNumber(text.substr(at, length));
  };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2);
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  return CivilMinute{*year, *month, *day, *hour, *minute};
}

std::optional<When> ReadWhen(std::string_view text, const LocalMinute& now) {
  if (text == "now") return When{now(), now()};
  const bool today = text == "today";
  std::optional<CivilMinute> day;
  if (today) {
    day = CivilMinute{now().year, now().month, now().day, 0, 0};
  } else if (text.size() == 10) {
    day = ReadMinute(std::string(text) + "T00:00");
  }
  if (day) return When{*day, {day->year, day->month, day->day, 23, 59}};
  const std::optional<CivilMinute> minute = ReadMinute(text);
  if (!minute) return std::nullopt;
  return When{*minute, *minute};
}

std::optional<WeekdaySet> ReadWeekdays(std::string_view text) {
  constexpr std::string_view kNames[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
  const auto day = [&](std::string_view name) -> std::optional<Weekday> {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (lower == kNames[i]) return static_cast<Weekday>(i);
    }
    return std::nullopt;
  };
  WeekdaySet days;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view item = text.substr(at, comma - at);
    const std::size_t dash = item.find('-');
    const auto first = day(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : day(item.substr(dash + 1));
    if (!first || !last) return std::nullopt;
    days = days | WeekdaySet::Range(*first, *last);
    at = comma + 1;
  }
  return days;
}

std::optional<OutputFormat> ReadFormat(std::string_view text) {
  const std::span<const Choice> formats = RowOf(Option::Format).choices;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (text == formats[i].word) return static_cast<OutputFormat>(i);
  }
  return std::nullopt;
}

}  // namespace zorvane
