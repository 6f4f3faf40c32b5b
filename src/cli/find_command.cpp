// find: every minute whose timecode is a triad, over a span of years, months, minutes and hours.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/common_arguments.h"
#include "cli/output.h"
#include "cli/span.h"
#include "cli/triad_case.h"
#include "key/utf8.h"
#include "os/os.h"
#include "timecode/timecode.h"
#include "timecode/year_search.h"

namespace zorvane {
namespace {

constexpr std::string_view kName = "find";
constexpr OptionSet kYears[] = {{Option::Year}, {Option::Years}, {Option::From, Option::To}};
constexpr OptionSet kMonths[] = {{Option::Months}};
constexpr OptionSet kHours[] = {{Option::Hours}};
constexpr OptionSet kOutput[] = {{Option::Format}, {Option::Count}};
constexpr OptionGroup kSynopsis[] = {
    kKeyGroup, {false, kYears}, {false, kMonths}, {false, kHours}, {false, kOutput}};

int RunFind(const Arguments& arguments, CliContext& context) {
  if (arguments.operands.size() != 1) {
    throw CliError(std::string(kName) + " needs exactly one triad after its options, as BAG");
  }
  const OutputFormat format = FormatFromArguments(arguments);
  const bool countOnly = arguments.Has(Option::Count);
  if (countOnly && arguments.Has(Option::Format)) {
    throw CliError(BothGiven(Option::Format, Option::Count));
  }

  // Checked in the window's order: the triad, then the years, then the months.
  const std::optional<std::u16string> triadText = DecodeUtf8(arguments.operands.front().text);
  const std::optional<Triad> triad =
      triadText ? ParseTriad(UpperCaseTriadText(*triadText)) : std::nullopt;
  if (!triad) throw CliError("Invalid Triad: three letters, consonant, vowel, consonant");
  const std::vector<SearchPlan> plans = PlansOf(ReadSpan(arguments, context.now), *triad);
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

}  // namespace

const Command kFindCommand = {
    .shape = {kName, OptionsOf(kSynopsis)},
    .synopsis = kSynopsis,
    .operands = {"TRIAD", "triad, consonant, vowel, consonant", false},
    .summary = "every minute whose timecode is a triad",
    .description =
        "Every minute whose timecode is TRIAD, in time order: of the years and months\n"
        "(the current year and 1-12 by default), or from one minute to another, both\n"
        "included. --hours keeps the minutes whose hour lies in the range; 22-5 wraps\n"
        "past midnight. --count prints only the number of minutes.\n",
    .run = RunFind,
};

}  // namespace zorvane
