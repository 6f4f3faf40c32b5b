// A zorvane-cli command described once, as the dispatch, the usage, the man page and the shell
// completions read it: its name, its options in the groups its synopsis shows, its operands
// and what runs it. Each command lives in a file of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/options.h"

namespace zorvane {

// One bracket of a synopsis: alternatives no two of which go together, each one option or a
// few given together ("--from WHEN --to WHEN"), written in Option's order.
struct OptionGroup {
  bool required;
  std::span<const OptionSet> alternatives;
};

// Every option of the groups.
constexpr OptionSet OptionsOf(std::span<const OptionGroup> groups) {
  OptionSet options;
  for (const OptionGroup& group : groups) {
    for (const OptionSet alternative : group.alternatives) options = options | alternative;
  }
  return options;
}

struct Operands {
  std::string_view synopsis;  // "TRIAD", "[WHEN...]"
  std::string_view help;      // what one operand is, for the shells
  bool many;                  // more than one may be given
};

struct Command {
  CommandShape shape;
  std::span<const OptionGroup> synopsis;
  Operands operands;
  std::string_view summary;  // one line for the shells: "the timecode of each minute"
  // The usage's lines under the synopsis, each ending in a line break.
  std::string_view description;
  // Runs the command on its words, read against `shape`; throws CliError for what it refuses.
  int (*run)(const Arguments& arguments, CliContext& context);
};

extern const Command kKeyCommand;
extern const Command kCodeCommand;
extern const Command kFindCommand;

// The commands in the order the usage lists them.
std::span<const Command* const> Commands();

}  // namespace zorvane
