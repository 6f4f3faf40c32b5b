// code: the timecode of each minute given, of the current one, or of every minute of a span.
#include <vector>

#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/common_arguments.h"
#include "cli/output.h"
#include "cli/sequence_output.h"
#include "cli/span.h"
#include "timecode/sequence.h"
#include "timecode/span_codes.h"
#include "timecode/timecode.h"

namespace zorvane {
namespace {

constexpr std::string_view kName = "code";
constexpr OptionSet kSpan[] = {{Option::From, Option::To}};
constexpr OptionSet kHours[] = {{Option::Hours}};
constexpr OptionSet kWeekdays[] = {{Option::Weekdays}};
constexpr OptionSet kFormat[] = {{Option::Format}};
constexpr OptionGroup kSynopsis[] = {
    kKeyGroup, {false, kSpan}, {false, kHours}, {false, kWeekdays}, {false, kFormat}};

int RunCode(const Arguments& arguments, CliContext& context) {
  const OutputFormat format = FormatFromArguments(arguments);
  const std::string fromAndTo = Names({Option::From, Option::To}, "and");
  const bool span = arguments.Has(Option::From) || arguments.Has(Option::To);
  if (span && !arguments.operands.empty()) {
    throw CliError(fromAndTo + " stand in place of WHEN; give one or the other");
  }
  if (!span && (arguments.Has(Option::Hours) || arguments.Has(Option::Weekdays))) {
    throw CliError(Names({Option::Hours, Option::Weekdays}, "and") + " go with " + fromAndTo);
  }
  if (span) {
    const SearchSpan minutes = ReadSpan(arguments, context.now);
    const HashKey key = KeyFromArguments(arguments, context);
    OutputWriter out(context.out);
    out.Write(CodeHeader(format));
    bool any = false;
    CodesOfSpan(minutes, key, [&](const CivilMinute& first, std::span<const Triad> triads) {
      WriteCodeRun(out, format, first, triads);
      any = true;
    });
    out.Flush();
    return any ? kExitPrinted : kExitNoMatch;
  }

  std::vector<When> whens;
  for (const Operand& when : arguments.operands) {
    whens.push_back(WhenFromText(when.text, context.now, WordPlace(kName, when.place)));
  }
  if (whens.empty()) whens.push_back({context.now(), context.now()});
  const HashKey key = KeyFromArguments(arguments, context);
  OutputWriter out(context.out);
  out.Write(CodeHeader(format));
  for (const When& when : whens) {
    for (CivilMinute m = when.first;; m = NextMinute(m)) {
      WriteCode(out, format, m, ComputeTriad(PackMinute(m), key));
      if (m == when.last) break;
    }
  }
  out.Flush();
  return kExitPrinted;
}

}  // namespace

const Command kCodeCommand = {
    .shape = {kName, OptionsOf(kSynopsis)},
    .synopsis = kSynopsis,
    .operands = {"[WHEN...]", "minute YYYY-MM-DDTHH:MM, day YYYY-MM-DD, now or today", true},
    .summary = "the timecode of each minute",
    .description =
        "The timecode of each minute, WHEN as YYYY-MM-DDTHH:MM or 'YYYY-MM-DD HH:MM',\n"
        "a day YYYY-MM-DD (each of its minutes), now or today; without WHEN, the current\n"
        "minute. With --from and --to, every minute of the span in time order, each line\n"
        "the minute and its code; --hours and --weekdays keep some of them.\n",
    .run = RunCode,
};

}  // namespace zorvane
