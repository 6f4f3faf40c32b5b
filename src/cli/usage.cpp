#include "cli/usage.h"

#include <algorithm>
#include <string_view>

namespace zorvane {
namespace {

constexpr std::string_view kProgram = "zorvane-cli";

// What the usage says of every command, after their synopses.
constexpr std::string_view kNotes =
    "HEX is exactly 16 hexadecimal digits. '-' as HEX or TEXT reads it from standard input\n"
    "(after a prompt, without echo, from a terminal). Arguments are wiped from the process\n"
    "list at start, but stand in it for that moment: standard input is the safe way.\n"
    "'--' ends the options. A word after an option that takes a value is that value,\n"
    "even when it starts with '-'. A single number stands for a range of one:\n"
    "--months 3. Years run from FIRST_YEAR to LAST_YEAR.\n"
    "F is text (the default), iso (2014-01-05T13:07), csv (with a header) or json (a line\n"
    "each).\n"
    "Exit status: 0 when a result was printed, 1 when find matched nothing, 2 on error.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  zorvane-cli find --key 0123456789ABCDEF --year 2014 --months 1 bag\n"
    "      The BAG minutes of January 2014.\n"
    "  echo 'my pass phrase' | zorvane-cli find --pass-phrase - --years 2020-2026 TOK\n"
    "      A key from a pass phrase that never stands on the command line.\n"
    "  zorvane-cli code --key 0000000000000000 2014-01-05T13:07\n"
    "      Prints LON.\n";

std::string Indented(std::string_view lines, std::string_view indent) {
  std::string text;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size() - 1) + 1;
    text.append(indent).append(lines.substr(at, end - at));
    at = end;
  }
  return text;
}

// The pieces of a command's synopsis after its name: the groups, "[--]" before the operands
// where a first operand that starts with '-' needs it, and the operands.
std::vector<std::string> SynopsisPieces(const Command& command) {
  std::vector<std::string> pieces;
  for (const OptionGroup& group : command.synopsis) pieces.push_back(GroupSynopsis(group));
  if (command.shape.operandsEndOptions) {
    pieces.push_back(std::string("[").append(Name(Option::EndOfOptions)).append("]"));
  }
  pieces.emplace_back(command.operands.synopsis);
  return pieces;
}

// `lead` and the pieces, wrapped to kUsageWidth under the first piece.
std::string Wrapped(const std::string& lead, const std::vector<std::string>& pieces) {
  const std::string indent(lead.size() + 1, ' ');
  std::string text, line = lead;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0 && line.size() + 1 + pieces[i].size() > kUsageWidth) {
      text.append(line).append("\n");
      line = indent + pieces[i];
    } else {
      line.append(" ").append(pieces[i]);
    }
  }
  return text + line + "\n";
}

// One line a command: what must be given in full, the rest as [OPTIONS] unless it fits too.
std::string ShortSynopsis(const Command& command, std::string_view lead) {
  std::string required, optional;
  for (const OptionGroup& group : command.synopsis) {
    (group.required ? required : optional).append(" ").append(GroupSynopsis(group));
  }
  std::string start(lead);
  start.append(kProgram).append(" ").append(command.shape.name).append(required);
  std::string line = start + optional;
  if (line.size() + 1 + command.operands.synopsis.size() > kUsageWidth) {
    line = start.append(" [OPTIONS]");
  }
  return line.append(" ").append(command.operands.synopsis).append("\n");
}

}  // namespace

std::string GroupSynopsis(const OptionGroup& group, std::string (*written)(Option)) {
  std::string text;
  for (const OptionSet alternative : group.alternatives) {
    if (!text.empty()) text.append(" | ");
    std::string options;
    for (const OptionRow& row : OptionTable()) {
      if (!alternative.Has(row.option)) continue;
      if (!options.empty()) options.append(" ");
      options.append(written(row.option));
    }
    text.append(options);
  }
  if (!group.required) return std::string("[").append(text).append("]");
  return group.alternatives.size() > 1 ? std::string("(").append(text).append(")") : text;
}

std::string Usage() {
  std::string usage = "Usage:\n";
  for (const Command* command : Commands()) {
    usage += Wrapped("  " + std::string(kProgram) + " " + std::string(command->shape.name),
                     SynopsisPieces(*command));
    usage += Indented(command->description, "      ");
  }
  std::vector<std::string_view> answers;
  for (const OptionRow& row : OptionTable()) {
    if (kAnswerOptions.Has(row.option)) answers.insert(answers.end(), {row.shortName, row.name});
  }
  usage += "  " + std::string(kProgram);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    usage.append(i > 0 ? " | " : " ").append(answers[i]);
  }
  usage += "\n\n";
  usage += WithCalendarYears(kNotes);
  return usage + "\n" + std::string(kExamples);
}

std::string ShortUsage() {
  std::string usage;
  for (const Command* command : Commands()) {
    usage += ShortSynopsis(*command, usage.empty() ? "Usage: " : "       ");
  }
  return usage + "See " + std::string(Name(Option::Help)) + " for every option, and examples.\n";
}

}  // namespace zorvane
