#include "cli/common_arguments.h"

#include <optional>
#include <ostream>
#include <vector>

#include "cli/cli_error.h"
#include "cli/secret_input.h"
#include "key/pass_phrase.h"
#include "key/secret_limit.h"
#include "key/utf8.h"

namespace zorvane {

std::string BothGiven(Option first, Option second) {
  return Names({first, second}, "and") + " are both given; give one of them";
}

std::u16string PhraseFromText(std::string_view text) {
  std::optional<std::u16string> phrase = DecodeUtf8(text);
  if (!phrase) throw CliError("the pass phrase is not valid UTF-8, the encoding it must be in");
  if (phrase->empty()) throw CliError("the pass phrase is empty; it needs at least one character");
  if (!WithinSecretLimit(*phrase)) {
    throw CliError("the pass phrase is longer than " + SecretLimitText() + ", the most it may be");
  }
  return std::move(*phrase);
}

void WarnOfQuestionMarks(std::u16string_view phrase, CliContext& context) {
  const std::size_t count = CountedAsQuestionMarks(phrase);
  if (count == 0) return;
  const bool one = count == 1;
  context.err << "zorvane-cli: warning: " << count << (one ? " character" : " characters")
              << " of the pass phrase " << (one ? "is" : "are") << " outside Windows-1252 and count"
              << (one ? "s" : "")
              << " as '?', so phrases that differ only in such characters give the same key\n";
}

bool KeyFromStandardInput(const Arguments& arguments) {
  return arguments.Value(Option::Key) == "-" || arguments.Value(Option::PassPhrase) == "-";
}

HashKey KeyFromArguments(const Arguments& arguments, CliContext& context) {
  std::vector<Option> given;
  for (const Option option :
       {Option::Key, Option::PassPhrase, Option::KeyFile, Option::PassPhraseFile}) {
    if (arguments.Has(option)) given.push_back(option);
  }
  if (given.size() > 1) throw CliError(BothGiven(given[0], given[1]));
  if (given.empty()) {
    throw CliError("no key is given; give " + Synopsis(Option::Key) + " or " +
                   Synopsis(Option::PassPhrase) + ", or either from a file");
  }
  const Option option = given.front();
  const std::string_view value = *arguments.Value(option);
  const bool phrase = option == Option::PassPhrase || option == Option::PassPhraseFile;
  const std::string_view what = phrase ? "pass phrase" : "key";
  const std::string text = option == Option::KeyFile || option == Option::PassPhraseFile
                               ? ReadSecretFile(context, value, option, what)
                           : value == "-" ? ReadSecret(context, what)
                                          : std::string(value);
  if (phrase) {
    const std::u16string decoded = PhraseFromText(text);
    WarnOfQuestionMarks(decoded, context);
    return *DeriveKeyBytes(decoded);
  }
  const std::optional<HashKey> bytes = ReadStrictKeyBytes(text);
  if (!bytes) throw CliError("the key must be exactly 16 hexadecimal digits, 0-9 and A-F");
  return *bytes;
}

OutputFormat FormatFromArguments(const Arguments& arguments) {
  const auto text = arguments.Value(Option::Format);
  if (!text) return OutputFormat::Text;
  const auto format = ReadFormat(*text);
  if (!format) {
    std::vector<std::string_view> words;
    for (const Choice& choice : RowOf(Option::Format).choices) words.push_back(choice.word);
    throw CliError(std::string(Name(Option::Format)) + " must be " + Listed(words, "or"));
  }
  return *format;
}

When WhenFromText(std::string_view text, const LocalMinute& now, const std::string& named) {
  const std::optional<When> when = ReadWhen(text, now);
  if (!when) {
    throw CliError(named +
                   " is not a minute written YYYY-MM-DDTHH:MM, a day YYYY-MM-DD, now or today");
  }
  if (!IsCalendarMinute(when->first)) {
    throw CliError(
        named + " is not a minute of the calendar (a day of its month, hours 0-23, minutes 0-59)");
  }
  return *when;
}

}  // namespace zorvane
