// Writes zorvane-cli's man page and shell completions from their templates, with the blocks
// that the option table and the commands make put in: cli_docs TEMPLATE OUTPUT. A template
// marks each block it takes as {{name}}; a name this program does not make is an error.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/usage.h"
#include "key/secret_limit.h"

namespace zorvane {
namespace {

constexpr std::string_view kProgram = "zorvane-cli";

std::string Replaced(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(what, at);
    result.append(text.substr(at, found - at));
    if (found == std::string_view::npos) return result;
    result.append(with);
    at = found + what.size();
  }
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string Help(const OptionRow& row) { return WithCalendarYears(row.help); }

// Every option the command is given, its own and those every command takes.
OptionSet TakenBy(const Command& command) { return command.shape.options | kEveryCommandTakes; }

// The options of a set in the table's order.
std::vector<const OptionRow*> RowsOf(OptionSet options) {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : OptionTable()) {
    if (options.Has(row.option)) rows.push_back(&row);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& items, std::string_view between) {
  std::string text;
  for (const std::string& item : items) text.append(text.empty() ? "" : between).append(item);
  return text;
}

std::vector<std::string> ChoiceWords(const OptionRow& row) {
  std::vector<std::string> words;
  for (const Choice& choice : row.choices) words.emplace_back(choice.word);
  return words;
}

// The man page (roff).

std::string Roff(std::string_view text) {
  return Replaced(Replaced(text, "\\", "\\e"), "-", "\\-");
}

std::string RoffBold(std::string_view text) { return "\\fB" + Roff(text) + "\\fP"; }

// Placeholders in italics, the brackets, bars and dots around them as they stand:
// "[\fIWHEN\fP...]".
std::string RoffOperands(std::string_view text) {
  constexpr std::string_view kAsTheyStand = "[]()|. ";
  std::string roff;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && kAsTheyStand.find(text[end]) == std::string_view::npos) ++end;
    if (end > i) {
      roff += "\\fI" + Roff(text.substr(i, end - i)) + "\\fP";
      i = end;
    } else {
      roff += Roff(text.substr(i++, 1));
    }
  }
  return roff;
}

std::string RoffSynopsis(Option option) {
  const OptionRow& row = RowOf(option);
  std::string roff = RoffBold(row.name);
  if (row.TakesValue()) roff += " " + RoffOperands(row.placeholder);
  return roff;
}

std::string ManSynopsis() {
  std::string roff;
  for (const Command* command : Commands()) {
    roff += ".B " + Roff(std::string(kProgram) + " " + std::string(command->shape.name)) + "\n";
    for (const OptionGroup& group : command->synopsis) {
      roff += GroupSynopsis(group, RoffSynopsis) + "\n";
    }
    if (command->shape.operandsEndOptions) {
      roff += "[" + RoffBold(Name(Option::EndOfOptions)) + "]\n";
    }
    roff += RoffOperands(command->operands.synopsis) + "\n.br\n";
  }
  std::vector<std::string> answers;
  for (const OptionRow* row : RowsOf(kAnswerOptions)) {
    answers.push_back(RoffBold(row->shortName));
    answers.push_back(RoffBold(row->name));
  }
  return roff + ".B " + Roff(kProgram) + "\n" + Joined(answers, " | ");
}

std::string ManOptions() {
  std::vector<std::string> entries;
  for (const OptionRow& row : OptionTable()) {
    std::string entry = ".TP\n";
    if (!row.shortName.empty()) entry += RoffBold(row.shortName) + ", ";
    entry += RoffSynopsis(row.option) + "\n" + Roff(Capitalised(Help(row))) + ".";
    const bool explained = row.offer == Offer::Choices && !row.choices.front().help.empty();
    if (explained) {
      entry += "\n.RS\n";
      for (const Choice& choice : row.choices) {
        entry += ".TP\n.B " + Roff(choice.word) + "\n" +
                 Roff(Capitalised(std::string(choice.help))) + ".\n";
      }
      entry += ".RE";
    }
    entries.push_back(entry);
  }
  return Joined(entries, "\n");
}

// bash.

// A case pattern of the option's spellings: "--key", or "-k | --key".
std::string BashPattern(const OptionRow& row) {
  return row.shortName.empty() ? std::string(row.name)
                               : std::string(row.shortName) + " | " + std::string(row.name);
}

std::string BashValues() {
  // One arm for the options that offer the same, in the order they first come.
  std::vector<std::pair<const OptionRow*, std::vector<std::string>>> arms;
  for (const OptionRow& row : OptionTable()) {
    if (!row.TakesValue()) continue;
    auto arm = std::find_if(arms.begin(), arms.end(), [&](const auto& other) {
      return other.first->offer == row.offer && other.first->choices.data() == row.choices.data();
    });
    if (arm == arms.end()) arm = arms.insert(arms.end(), {&row, {}});
    arm->second.push_back(BashPattern(row));
  }
  std::vector<std::string> lines;
  for (const auto& [row, patterns] : arms) {
    std::string arm = "        " + Joined(patterns, " | ") + ")\n";
    switch (row->offer) {
      case Offer::Nothing:
        break;
      case Offer::Choices:
        arm += "            COMPREPLY=($(compgen -W '" + Joined(ChoiceWords(*row), " ") +
               "' -- \"$cur\"))\n";
        break;
      case Offer::Files:
        arm += "            _filedir\n";
        break;
    }
    lines.push_back(arm + "            return\n            ;;");
  }
  return Joined(lines, "\n");
}

std::string BashFirstWords() {
  std::vector<std::string> words;
  for (const Command* command : Commands()) words.emplace_back(command->shape.name);
  for (const OptionRow* row : RowsOf(kAnswerOptions)) words.emplace_back(row->name);
  return Joined(words, " ");
}

std::string BashCommandOptions() {
  std::vector<std::string> arms;
  for (const Command* command : Commands()) {
    std::vector<std::string> names;
    for (const OptionRow* row : RowsOf(TakenBy(*command))) names.emplace_back(row->name);
    std::string arm = "        " + std::string(command->shape.name) + ")\n";
    if (command->shape.operandsEndOptions)
      arm += "            _zorvane_cli_operands_begun && return\n";
    arms.push_back(arm + "            options='" + Joined(names, " ") + "'\n            ;;");
  }
  return Joined(arms, "\n");
}

// zsh.

// Backslashes before the characters that _arguments reads in its arguments' parts, and the
// text fit to stand in single quotes.
std::string Zsh(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == ':' || c == '[' || c == ']' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return Replaced(escaped, "'", "'\\''");
}

std::string ZshAnswer(const OptionRow& row) {
  return "'(- *)'{" + std::string(row.shortName) + "," + std::string(row.name) + "}'[" +
         Zsh(Help(row)) + "]'";
}

// _arguments' word for an option of `command`, which no alternative of its own group goes
// with.
std::string ZshOption(const Command& command, const OptionRow& row) {
  std::vector<std::string> excluded;
  for (const OptionGroup& group : command.synopsis) {
    for (const OptionSet alternative : group.alternatives) {
      if (alternative.Has(row.option)) {
        for (const OptionSet other : group.alternatives) {
          if (other == alternative) continue;
          for (const OptionRow* o : RowsOf(other)) {
            if (!o->shortName.empty()) excluded.emplace_back(o->shortName);
            excluded.emplace_back(o->name);
          }
        }
      }
    }
  }
  // A value after "=" or as the next word; a short form takes it joined on or as the next word.
  std::string spelling = std::string(row.name) + (row.TakesValue() ? "=" : "");
  if (!row.shortName.empty()) {
    // Either spelling, once given, leaves both out.
    excluded.insert(excluded.begin(), {std::string(row.shortName), std::string(row.name)});
    spelling =
        "'{" + std::string(row.shortName) + (row.TakesValue() ? "+" : "") + "," + spelling + "}'";
  }
  std::string text = excluded.empty() ? "'" : "'(" + Joined(excluded, " ") + ")";
  text += spelling + "[" + Zsh(Help(row)) + "]";
  if (row.TakesValue()) {
    text += ":" + Zsh(row.placeholder) + ":";
    if (row.offer == Offer::Nothing) {
      text += " ";
    } else if (row.offer == Offer::Files) {
      text += "_files";
    } else if (row.choices.front().help.empty()) {
      text += "(" + Zsh(Joined(ChoiceWords(row), " ")) + ")";
    } else {
      std::vector<std::string> described;
      for (const Choice& choice : row.choices) {
        described.push_back(Zsh(choice.word) + "\\:\"" + Zsh(choice.help) + "\"");
      }
      text += "((" + Joined(described, " ") + "))";
    }
  }
  return text + "'";
}

std::string ZshFirstWord() {
  std::vector<std::string> lines;
  for (const OptionRow* row : RowsOf(kAnswerOptions)) lines.push_back(ZshAnswer(*row));
  std::vector<std::string> commands;
  for (const Command* command : Commands()) {
    commands.push_back(std::string(command->shape.name) + "\\:\"" + Zsh(command->summary) + "\"");
  }
  lines.push_back("'1:command:((" + Joined(commands, " ") + "))'");
  return "    " + Joined(lines, " \\\n    ");
}

std::string ZshCommands() {
  std::vector<std::string> arms;
  for (const Command* command : Commands()) {
    std::vector<std::string> lines;
    for (const OptionRow* row : RowsOf(TakenBy(*command))) {
      if (kAnswerOptions.Has(row->option)) {
        lines.push_back(ZshAnswer(*row));
      } else if (row->option == Option::EndOfOptions) {
        lines.push_back("'--[" + Zsh(Help(*row)) + "]'");
      } else {
        lines.push_back(ZshOption(*command, *row));
      }
    }
    lines.push_back("'" + std::string(command->operands.many ? "*" : "1") + ":" +
                    Zsh(command->operands.help) + ": '");
    arms.push_back("  " + std::string(command->shape.name) + ")\n    _arguments \\\n      " +
                   Joined(lines, " \\\n      ") + "\n    ;;");
  }
  return Joined(arms, "\n");
}

// fish.

std::string Fish(std::string_view text) {
  return "'" + Replaced(Replaced(text, "\\", "\\\\"), "'", "\\'") + "'";
}

std::string FishCommandNames() {
  std::vector<std::string> names;
  for (const Command* command : Commands()) names.emplace_back(command->shape.name);
  return Joined(names, " ");
}

std::string FishCommands() {
  std::vector<std::string> lines;
  for (const Command* command : Commands()) {
    lines.push_back("complete -c zorvane-cli -n \"not __fish_seen_subcommand_from $commands\" -a " +
                    std::string(command->shape.name) + " -d " +
                    Fish(Capitalised(std::string(command->summary))));
  }
  return Joined(lines, "\n");
}

std::string FishOptions() {
  std::vector<std::string> lines;
  for (const OptionRow& row : OptionTable()) {
    if (row.option == Option::EndOfOptions) continue;  // fish knows "--" of itself
    std::vector<std::string> takers;
    bool everyCommand = true;
    for (const Command* command : Commands()) {
      if (TakenBy(*command).Has(row.option)) {
        takers.emplace_back(command->shape.name);
      } else {
        everyCommand = false;
      }
    }
    std::string line = "complete -c zorvane-cli";
    // Those that may stand for a command and that every command takes are offered everywhere.
    if (!(everyCommand && kAnswerOptions.Has(row.option))) {
      line += " -n \"__fish_seen_subcommand_from " + Joined(takers, " ") + "\"";
    }
    if (!row.shortName.empty()) line += " -s " + std::string(row.shortName.substr(1));
    line += " -l " + std::string(row.name.substr(2));
    if (row.TakesValue()) line += row.offer == Offer::Files ? " -r -F" : " -x";
    if (row.offer == Offer::Choices) line += " -a " + Fish(Joined(ChoiceWords(row), " "));
    lines.push_back(line + " -d " + Fish(Capitalised(Help(row))));
  }
  return Joined(lines, "\n");
}

const std::map<std::string, std::function<std::string()>, std::less<>>& Blocks() {
  static const std::map<std::string, std::function<std::string()>, std::less<>> blocks = {
      {"man_synopsis", ManSynopsis},
      {"man_options", ManOptions},
      {"secret_limit", SecretLimitText},
      {"bash_values", BashValues},
      {"bash_first_words", BashFirstWords},
      {"bash_command_options", BashCommandOptions},
      {"zsh_first_word", ZshFirstWord},
      {"zsh_commands", ZshCommands},
      {"fish_command_names", FishCommandNames},
      {"fish_commands", FishCommands},
      {"fish_options", FishOptions},
  };
  return blocks;
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cli_docs TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "cli_docs: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::string output;
  for (std::size_t at = 0;;) {
    const std::size_t open = source.find("{{", at);
    output.append(source, at, open == std::string::npos ? std::string::npos : open - at);
    if (open == std::string::npos) break;
    const std::size_t close = source.find("}}", open);
    const std::string name = source.substr(open + 2, close - open - 2);
    const auto block = zorvane::Blocks().find(name);
    if (block == zorvane::Blocks().end()) {
      std::cerr << "cli_docs: " << argv[1] << " asks for a block '" << name
                << "' that the option table does not make\n";
      return 1;
    }
    output.append(block->second());
    at = close + 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << output;
  if (!out.flush()) {
    std::cerr << "cli_docs: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
