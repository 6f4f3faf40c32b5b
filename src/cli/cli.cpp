#include "cli/cli.h"

#include <exception>
#include <new>
#include <ostream>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/usage.h"
#include "version.h"

namespace zorvane {
namespace {

// --help or --version, asked for in place of a command or among its options.
int Answer(Option option, CliContext& context) {
  PrintText(context.out, option == Option::Help ? Usage() : VersionText("zorvane-cli"));
  return kExitPrinted;
}

// A first word that is no command: never shown, since it may be a secret typed in the wrong
// place, but the command or option a letter or two away is.
[[noreturn]] void RefuseFirstWord(std::string_view word) {
  const bool option = word.starts_with('-');
  std::vector<std::string_view> commands, known;
  for (const Command* command : Commands()) commands.push_back(command->shape.name);
  for (const OptionRow& row : OptionTable()) {
    if (kAnswerOptions.Has(row.option)) known.push_back(row.name);
  }
  const auto nearest = NearestName(word, option ? known : commands);
  std::string message = option ? "unknown option" : "unknown command";
  if (!nearest) {
    throw CliError(message + "; the first word is a command: " + Listed(commands, "or") + " (see " +
                   std::string(Name(Option::Help)) + ")");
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
      context.err << ShortUsage();
      context.err.flush();
      return kExitError;
    }
    const std::string& first = args.front();
    if (const auto option = FindOption(first); option && kAnswerOptions.Has(*option)) {
      return Answer(*option, context);
    }
    for (const Command* command : Commands()) {
      if (first != command->shape.name) continue;
      const Arguments arguments =
          ReadArguments(std::vector<std::string>(args.begin() + 1, args.end()), command->shape);
      if (arguments.answer) return Answer(*arguments.answer, context);
      return command->run(arguments, context);
    }
    RefuseFirstWord(first);
  } catch (...) {
    return ReportFailure(context.err);
  }
}

}  // namespace zorvane
