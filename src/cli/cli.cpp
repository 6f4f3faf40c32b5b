#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <istream>
#include <new>
#include <ostream>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/output.h"
#include "cli/secret_input.h"
#include "cli/triad_case.h"
#include "key/key_bytes.h"
#include "key/pass_phrase.h"
#include "key/utf8.h"
#include "os/os.h"
#include "timecode/search.h"
#include "timecode/timecode.h"
#include "timecode/year_search.h"
#include "version.h"

namespace zorvane {
namespace {

// FIRST_YEAR and LAST_YEAR stand for the calendar's own; Usage() puts them in.
constexpr std::string_view kUsageText =
    "Usage:\n"
    "  zorvane-cli key [--] [PHRASE...]\n"
    "      The 16-digit key of the pass phrase: the words joined with single blanks, or,\n"
    "      without words or with '-', one line read from standard input. Every word from\n"
    "      the phrase's first on belongs to the phrase.\n"
    "  zorvane-cli code (--key HEX | --pass-phrase TEXT) [--format F] [WHEN...]\n"
    "      The timecode of each minute, WHEN as YYYY-MM-DDTHH:MM or 'YYYY-MM-DD HH:MM';\n"
    "      without WHEN, the current minute.\n"
    "  zorvane-cli find (--key HEX | --pass-phrase TEXT)\n"
    "                   [--year Y | --years Y1-Y2 | --from WHEN --to WHEN] [--months M1-M2]\n"
    "                   [--hours H1-H2] [--format F | --count] TRIAD\n"
    "      Every minute whose timecode is TRIAD, in time order: of the years and months\n"
    "      (the current year and 1-12 by default), or from one minute to another, both\n"
    "      included. --hours keeps the minutes whose hour lies in the range; 22-5 wraps\n"
    "      past midnight. --count prints only the number of minutes.\n"
    "  zorvane-cli -h | --help | -V | --version\n"
    "\n"
    "HEX is exactly 16 hexadecimal digits. '-' as HEX or TEXT reads it from standard input\n"
    "(after a prompt, without echo, from a terminal). Arguments are wiped from the process\n"
    "list at start, but stand in it for that moment: standard input is the safe way.\n"
    "'--' ends the options. A word after an option that takes a value is that value,\n"
    "even when it starts with '-'. A single number stands for a range of one:\n"
    "--months 3. Years run from FIRST_YEAR to LAST_YEAR.\n"
    "F is text (the default), iso (2014-01-05T13:07), csv (with a header) or json (a line\n"
    "each).\n"
    "Exit status: 0 when a result was printed, 1 when find matched nothing, 2 on error.\n"
    "\n"
    "Examples:\n"
    "  zorvane-cli find --key 0123456789ABCDEF --year 2014 --months 1 bag\n"
    "      The BAG minutes of January 2014.\n"
    "  echo 'my pass phrase' | zorvane-cli find --pass-phrase - --years 2020-2026 TOK\n"
    "      A key from a pass phrase that never stands on the command line.\n"
    "  zorvane-cli code --key 0000000000000000 2014-01-05T13:07\n"
    "      Prints LON.\n";

std::string Usage() {
  std::string usage(kUsageText);
  for (const auto& [name, year] : {std::pair{"FIRST_YEAR", kFirstYear}, {"LAST_YEAR", kLastYear}}) {
    const std::string_view placeholder(name);
    usage.replace(usage.find(placeholder), placeholder.size(), std::to_string(year));
  }
  return usage;
}

// What a run without words prints on standard error.
constexpr std::string_view kShortUsage =
    "Usage: zorvane-cli key [PHRASE...]\n"
    "       zorvane-cli code (--key HEX | --pass-phrase TEXT) [--format F] [WHEN...]\n"
    "       zorvane-cli find (--key HEX | --pass-phrase TEXT) [OPTIONS] TRIAD\n"
    "See --help for every option, and examples.\n";

constexpr std::string_view kCommands[] = {"key", "code", "find"};
constexpr std::string_view kProgramOptions[] = {"--help", "--version"};

constexpr std::string_view kCodeValues[] = {"--key", "--pass-phrase", "--format"};
constexpr std::string_view kFindValues[] = {"--key",   "--pass-phrase", "--year",
                                            "--years", "--months",      "--from",
                                            "--to",    "--hours",       "--format"};
constexpr std::string_view kFindFlags[] = {"--count"};

constexpr CommandShape kKeyShape{"key", {}, {}, true};
constexpr CommandShape kCodeShape{"code", kCodeValues, {}};
constexpr CommandShape kFindShape{"find", kFindValues, kFindFlags};

constexpr std::string_view kInvalidTriad =
    "Invalid Triad: three letters, consonant, vowel, consonant";
constexpr std::string_view kCalendarMinute =
    " is not a minute of the calendar (a day of its month, hours 0-23, minutes 0-59)";
constexpr std::string_view kMinuteShape = " is not a minute written YYYY-MM-DDTHH:MM";

std::string YearRule(std::string_view what) {
  return std::string(what) + std::to_string(kFirstYear) + " to " + std::to_string(kLastYear);
}

std::string KeyOfPhrase(std::string_view phrase) {
  std::optional<std::u16string> decoded = DecodeUtf8(phrase);
  if (!decoded) throw CliError("the pass phrase is not valid UTF-8, the encoding it must be in");
  std::optional<std::string> key = DeriveKey(*decoded);
  if (!key) throw CliError("the pass phrase is empty; it needs at least one character");
  return *key;
}

HashKey KeyFromArguments(const Arguments& arguments, CliContext& context) {
  const auto key = arguments.Value("--key");
  const auto phrase = arguments.Value("--pass-phrase");
  if (key && phrase) throw CliError("--key and --pass-phrase are both given; give one of them");
  if (phrase) {
    const std::string text = *phrase == "-" ? ReadSecret(context, "pass phrase") : *phrase;
    const std::string hex = KeyOfPhrase(text);
    return ReadKeyBytes(std::u16string(hex.begin(), hex.end()));
  }
  if (!key) throw CliError("no key is given; give --key HEX or --pass-phrase TEXT");
  const std::string hex = *key == "-" ? ReadSecret(context, "key") : *key;
  const bool valid =
      hex.size() == 16 && std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      });
  if (!valid) throw CliError("the key must be exactly 16 hexadecimal digits, 0-9 and A-F");
  return ReadKeyBytes(std::u16string(hex.begin(), hex.end()));
}

OutputFormat FormatFromArguments(const Arguments& arguments) {
  const auto text = arguments.Value("--format");
  if (!text) return OutputFormat::Text;
  const auto format = ReadFormat(*text);
  if (!format) throw CliError("--format must be text, iso, csv or json");
  return *format;
}

// `named` says which word the text is, as "--from" or "the 2nd word after 'code'".
CivilMinute MinuteFromText(std::string_view text, const std::string& named) {
  const std::optional<CivilMinute> minute = ReadMinute(text);
  if (!minute) throw CliError(named + std::string(kMinuteShape));
  if (!IsCalendarMinute(*minute)) throw CliError(named + std::string(kCalendarMinute));
  return *minute;
}

int PrintText(std::string_view text, CliContext& context) {
  OutputWriter out(context.out);
  out.Write(text);
  out.Flush();
  return kExitPrinted;
}

// --help and --version, when an option word asked for them.
std::optional<int> Answered(const Arguments& arguments, CliContext& context) {
  if (arguments.help) return PrintText(Usage(), context);
  if (arguments.version) return PrintText(VersionText("zorvane-cli"), context);
  return std::nullopt;
}

int KeyCommand(const std::vector<std::string>& words, CliContext& context) {
  const Arguments arguments = ReadArguments(words, kKeyShape);
  if (const auto answered = Answered(arguments, context)) return *answered;
  const std::vector<Operand>& phrase = arguments.operands;
  std::string text;
  if (phrase.empty() || (phrase.size() == 1 && phrase[0].text == "-")) {
    text = ReadSecret(context, "pass phrase");
  } else {
    for (std::size_t i = 0; i < phrase.size(); ++i) text += (i > 0 ? " " : "") + phrase[i].text;
  }
  return PrintText(KeyOfPhrase(text) + "\n", context);
}

int CodeCommand(const std::vector<std::string>& words, CliContext& context) {
  const Arguments arguments = ReadArguments(words, kCodeShape);
  if (const auto answered = Answered(arguments, context)) return *answered;
  const OutputFormat format = FormatFromArguments(arguments);
  std::vector<CivilMinute> minutes;
  for (const Operand& when : arguments.operands) {
    minutes.push_back(MinuteFromText(when.text, WordPlace("code", when.place)));
  }
  if (minutes.empty()) minutes.push_back(context.now);
  const HashKey key = KeyFromArguments(arguments, context);
  OutputWriter out(context.out);
  out.Write(CodeHeader(format));
  for (const CivilMinute& m : minutes) WriteCode(out, format, m, ComputeTriad(PackMinute(m), key));
  out.Flush();
  return kExitPrinted;
}

// A range of whole numbers from `lowest` to `highest` given as `option`: "FIRST-LAST" or one.
std::pair<int, int> RangeFromText(std::string_view text, std::string_view option,
                                  std::string_view example, const std::string& rule, int lowest,
                                  int highest) {
  const std::string name(option);
  const auto range = ReadRange(text);
  if (!range) throw CliError(name + " must be written FIRST-LAST, as " + std::string(example));
  if (range->first < lowest || range->second > highest) throw CliError(rule);
  if (range->first > range->second) {
    throw CliError(name + " runs backwards; write the earlier one first, as " +
                   std::string(example));
  }
  return *range;
}

// The years and the span within each year that find searches, one plan a year.
std::vector<SearchPlan> PlansOf(const Arguments& arguments, const Triad& triad,
                                const CivilMinute& now) {
  const auto year = arguments.Value("--year");
  const auto years = arguments.Value("--years");
  const auto months = arguments.Value("--months");
  const auto from = arguments.Value("--from");
  const auto to = arguments.Value("--to");
  const auto hours = arguments.Value("--hours");
  if (year && years) throw CliError("--year and --years are both given; give one of them");
  if (from.has_value() != to.has_value()) {
    throw CliError("--from and --to go together; give both or neither");
  }
  if (from && (year || years || months)) {
    throw CliError(
        "--from and --to stand in place of --year, --years and --months; give one or the other");
  }

  HourRange hourRange;
  if (hours) {
    const auto range = ReadRange(*hours);
    if (!range || range->first > 23 || range->second > 23) {
      throw CliError("--hours must be written FIRST-LAST with hours 0-23, as 9-17");
    }
    hourRange = {range->first, range->second};
  }

  std::vector<SearchPlan> plans;
  if (from) {
    const CivilMinute first = MinuteFromText(*from, "--from");
    const CivilMinute last = MinuteFromText(*to, "--to");
    if (last < first) throw CliError("--from is after --to; give the earlier minute first");
    if (first.year < kFirstYear || last.year > kLastYear) {
      throw CliError(YearRule("--from and --to must lie in the years "));
    }
    for (int y = first.year; y <= last.year; ++y) {
      plans.push_back({triad, y == first.year ? first : CivilMinute{y, 1, 1, 0, 0},
                       y == last.year ? last : CivilMinute{y, 12, 31, 23, 59}, hourRange});
    }
    return plans;
  }

  std::pair<int, int> yearRange{now.year, now.year};
  if (years) {
    yearRange =
        RangeFromText(*years, "--years", "2020-2026",
                      YearRule("the years must be whole numbers from "), kFirstYear, kLastYear);
  }
  if (year) {
    const std::optional<int> y = WholeNumber(*year);
    if (!y || *y < kFirstYear || *y > kLastYear) {
      throw CliError(YearRule("the year must be a whole number from "));
    }
    yearRange = {*y, *y};
  }
  std::pair<int, int> monthRange{1, 12};
  if (months) {
    monthRange = RangeFromText(*months, "--months", "3-5",
                               "the months must be whole numbers from 1 to 12", 1, 12);
  }
  for (int y = yearRange.first; y <= yearRange.second; ++y) {
    SearchPlan plan = MonthsOfYear(triad, y, monthRange.first, monthRange.second);
    plan.hours = hourRange;
    plans.push_back(plan);
  }
  return plans;
}

int FindCommand(const std::vector<std::string>& words, CliContext& context) {
  const Arguments arguments = ReadArguments(words, kFindShape);
  if (const auto answered = Answered(arguments, context)) return *answered;
  if (arguments.operands.size() != 1) {
    throw CliError("find needs exactly one triad after its options, as BAG");
  }
  const OutputFormat format = FormatFromArguments(arguments);
  const bool countOnly = arguments.flags.contains("--count");
  if (countOnly && arguments.Value("--format")) {
    throw CliError("--format and --count are both given; give one of them");
  }

  // Checked in the window's order: the triad, then the years, then the months.
  const std::optional<std::u16string> triadText = DecodeUtf8(arguments.operands.front().text);
  const std::optional<Triad> triad =
      triadText ? ParseTriad(UpperCaseTriadText(*triadText)) : std::nullopt;
  if (!triad) throw CliError(std::string(kInvalidTriad));
  const std::vector<SearchPlan> plans = PlansOf(arguments, *triad, context.now);
  const HashKey key = KeyFromArguments(arguments, context);

  OutputWriter out(context.out);
  if (!countOnly) out.Write(FindHeader(format));
  std::uint64_t found = 0;
  YearSearchOptions options;
  options.threads = os::UsableProcessors();
  // Years that share their matches share their lines: the workers write them once.
  if (!countOnly) {
    options.prepare = [format](const YearMatches& m) {
      return FoundLines(format, std::vector<CivilMinute>(m.begin(), m.end()));
    };
  }
  SearchYears(
      plans, key,
      [&](const YearMatches& matches, std::string_view lines) {
        found += matches.size();
        if (!countOnly && !matches.empty()) WriteFoundLines(out, format, lines, matches.year());
      },
      options);
  if (countOnly) out.Write(std::to_string(found) + "\n");
  out.Flush();
  return found > 0 ? kExitPrinted : kExitNoMatch;
}

// A first word that is no command: never shown, since it may be a secret typed in the wrong
// place, but the command or option a letter or two away is.
[[noreturn]] void RefuseFirstWord(std::string_view word) {
  const bool option = word.starts_with('-');
  const auto nearest = NearestName(word, option ? std::span<const std::string_view>(kProgramOptions)
                                                : std::span<const std::string_view>(kCommands));
  std::string message = option ? "unknown option" : "unknown command";
  if (!nearest) {
    throw CliError(message + "; the first word is a command: key, code or find (see --help)");
  }
  const std::string_view quote = option ? "" : "'";
  message.append("; did you mean ").append(quote).append(*nearest).append(quote).append("?");
  throw CliError(message);
}

}  // namespace

int ReportFailure(std::ostream& err) {
  // Nothing here allocates, for memory may be what ran out. The exception lives on in the
  // caller's handler, and the text of a CliError with it.
  std::string_view message;
  try {
    throw;
  } catch (const CliError& error) {
    message = error.what();
  } catch (const std::bad_alloc&) {
    message = "there is not enough memory for this run";
  } catch (...) {
    message = "an unexpected failure ended the run; this is a fault of zorvane-cli";
  }
  err << "zorvane-cli: " << message << '\n';
  err.flush();
  return kExitError;
}

int RunCli(const std::vector<std::string>& args, CliContext& context) {
  try {
    if (args.empty()) {
      context.err << kShortUsage;
      context.err.flush();
      return kExitError;
    }
    const std::string& first = args.front();
    if (first == "-h" || first == "--help") return PrintText(Usage(), context);
    if (first == "-V" || first == "--version")
      return PrintText(VersionText("zorvane-cli"), context);
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (first == "key") return KeyCommand(words, context);
    if (first == "code") return CodeCommand(words, context);
    if (first == "find") return FindCommand(words, context);
    RefuseFirstWord(first);
  } catch (...) {
    return ReportFailure(context.err);
  }
}

}  // namespace zorvane
