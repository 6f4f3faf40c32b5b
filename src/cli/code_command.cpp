// code: the timecode of each minute given, or of the current one.
#include <vector>

#include "cli/command.h"
#include "cli/common_arguments.h"
#include "cli/output.h"
#include "timecode/timecode.h"

namespace zorvane {
namespace {

constexpr std::string_view kName = "code";
constexpr OptionSet kFormat[] = {{Option::Format}};
constexpr OptionGroup kSynopsis[] = {kKeyGroup, {false, kFormat}};

int RunCode(const Arguments& arguments, CliContext& context) {
  const OutputFormat format = FormatFromArguments(arguments);
  std::vector<CivilMinute> minutes;
  for (const Operand& when : arguments.operands) {
    minutes.push_back(MinuteFromText(when.text, WordPlace(kName, when.place)));
  }
  if (minutes.empty()) minutes.push_back(context.now);
  const HashKey key = KeyFromArguments(arguments, context);
  OutputWriter out(context.out);
  out.Write(CodeHeader(format));
  for (const CivilMinute& m : minutes) WriteCode(out, format, m, ComputeTriad(PackMinute(m), key));
  out.Flush();
  return kExitPrinted;
}

}  // namespace

const Command kCodeCommand = {
    .shape = {kName, OptionsOf(kSynopsis)},
    .synopsis = kSynopsis,
    .operands = {"[WHEN...]", "minute, YYYY-MM-DDTHH:MM", true},
    .summary = "the timecode of each minute",
    .description =
        "The timecode of each minute, WHEN as YYYY-MM-DDTHH:MM or 'YYYY-MM-DD HH:MM';\n"
        "without WHEN, the current minute.\n",
    .run = RunCode,
};

}  // namespace zorvane
