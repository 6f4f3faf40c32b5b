#include "cli/usage.h"

#include <algorithm>
#include <string_view>

namespace zorvane {
namespace {

constexpr std::string_view kProgram = "zorvane-cli";

// What the usage says of every command, after their synopses.
constexpr std::string_view kNotes =
    "HEX is exactly 16 hexadecimal digits. '-' as HEX or TEXT reads it from standard input\n"
    "(after a prompt, without echo, from a terminal); --key-file and --pass-phrase-file\n"
    "read the first line of a file alike, and warn when others may read it. Arguments are\n"
    "wiped from the process list at start, but stand in it for that moment: standard\n"
    "input or a file is the safe way. A pass phrase's characters outside Windows-1252\n"
    "count as '?', with a warning.\n"
    "'--' ends the options. A word after an option that takes a value is that value,\n"
    "even when it starts with '-'. -k, -p, -y, -m, -f and -c stand for --key,\n"
    "--pass-phrase, --year, --months, --format and --count, the value after them or\n"
    "joined on (-y2014). A single number stands for a range of one: --months 3. Years\n"
    "run from FIRST_YEAR to LAST_YEAR.\n"
    "WHEN is YYYY-MM-DDTHH:MM, 'YYYY-MM-DD HH:MM', a day YYYY-MM-DD (its first minute\n"
    "after --from, its last after --to), now or today. D is mon to sun, a range (mon-fri,\n"
    "fri-mon) or a list (sat,sun); Gregorian weekdays, so that a 29 February of this\n"
    "calendar alone (1900, 2100, ...) has none and is left out.\n"
    "F is text (the default; a tab between a sequence's minutes), iso (2014-01-05T13:07),\n"
    "csv (with a header) or json (a line each).\n"
    "Exit status: 0 when a result was printed, 1 when find matched nothing or a span held\n"
    "no minute, 2 on error (in a batch, when a line was no query).\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  zorvane-cli find --key 0123456789ABCDEF --year 2014 --months 1 bag\n"
    "      The BAG minutes of January 2014.\n"
    "  zorvane-cli find -k 0123456789ABCDEF -y 2014 -m 1 -f iso KAJ +7 GEC\n"
    "      Two stamps 7 minutes apart: prints 2014-01-05T13:07 2014-01-05T13:14.\n"
    "  printf 'KAJ +7 GEC\\nBAG\\n' | zorvane-cli find -k0123456789ABCDEF -y2014 -c --batch -\n"
    "      One query a line: prints 1,2 and 2,553 (each line's number and count).\n"
    "  echo 'my pass phrase' | zorvane-cli find --pass-phrase - --years 2020-2026 TOK\n"
    "      A key from a pass phrase that never stands on the command line.\n"
    "  zorvane-cli code --key 0000000000000000 2014-01-05T13:07\n"
    "      Prints LON.\n"
    "  zorvane-cli code -k 0000000000000000 --from today --to now --hours 9-17\n"
    "      The codes of today's working hours so far.\n";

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

// `lead` and the pieces, wrapped to kUsageWidth under the first piece; a group too long for a
// line of its own breaks after one of its bars.
std::string Wrapped(const std::string& lead, const std::vector<std::string>& pieces) {
  const std::string indent(lead.size() + 1, ' ');
  std::vector<std::string> words;
  for (const std::string& piece : pieces) {
    if (indent.size() + piece.size() <= kUsageWidth) {
      words.push_back(piece);
      continue;
    }
    for (std::size_t at = 0; at < piece.size();) {
      const std::size_t bar = piece.find(" | ", at);
      const std::size_t end = bar == std::string::npos ? piece.size() : bar + 2;
      words.push_back(piece.substr(at, end - at));
      at = bar == std::string::npos ? end : end + 1;
    }
  }
  std::string text, line = lead;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && line.size() + 1 + words[i].size() > kUsageWidth) {
      text.append(line).append("\n");
      line = indent + words[i];
    } else {
      line.append(" ").append(words[i]);
    }
  }
  return text + line + "\n";
}

// A command's synopsis with what must be given in full, the rest as [OPTIONS] unless it fits
// on the lines too.
std::string ShortSynopsis(const Command& command, std::string_view lead) {
  std::vector<std::string> required, all;
  for (const OptionGroup& group : command.synopsis) {
    (group.required ? required : all).push_back(GroupSynopsis(group));
  }
  const std::string start =
      std::string(lead) + std::string(kProgram) + " " + std::string(command.shape.name);
  std::vector<std::string> pieces = required;
  pieces.insert(pieces.end(), all.begin(), all.end());
  pieces.emplace_back(command.operands.synopsis);
  const std::string full = Wrapped(start, pieces);
  if (full.find('\n') + 1 == full.size()) return full;
  pieces = required;
  if (!all.empty()) pieces.emplace_back("[OPTIONS]");
  pieces.emplace_back(command.operands.synopsis);
  return Wrapped(start, pieces);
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
