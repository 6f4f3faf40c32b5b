// key: the 16-digit key of a pass phrase.
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/common_arguments.h"
#include "cli/output.h"
#include "cli/secret_input.h"
#include "key/pass_phrase.h"

namespace zorvane {
namespace {

int RunKey(const Arguments& arguments, CliContext& context) {
  const std::vector<Operand>& phrase = arguments.operands;
  std::string text;
  if (phrase.empty() || (phrase.size() == 1 && phrase[0].text == "-")) {
    text = ReadSecret(context, "pass phrase");
  } else {
    for (std::size_t i = 0; i < phrase.size(); ++i) text += (i > 0 ? " " : "") + phrase[i].text;
  }
  const std::u16string decoded = PhraseFromText(text);
  WarnOfQuestionMarks(decoded, context);
  PrintText(context.out, *DeriveKey(decoded) + "\n");
  return kExitPrinted;
}

}  // namespace

const Command kKeyCommand = {
    .shape = {"key", {}, true},
    .synopsis = {},
    .operands = {"[PHRASE...]", "pass phrase word", true},
    .summary = "the key of a pass phrase",
    .description =
        "The 16-digit key of the pass phrase: the words joined with single blanks, or,\n"
        "without words or with '-', one line read from standard input. Every word from\n"
        "the phrase's first on belongs to the phrase.\n",
    .run = RunKey,
};

}  // namespace zorvane
