#include "cli/common_arguments.h"

#include <optional>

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

HashKey KeyFromArguments(const Arguments& arguments, CliContext& context) {
  const auto key = arguments.Value(Option::Key);
  const auto phrase = arguments.Value(Option::PassPhrase);
  if (key && phrase) throw CliError(BothGiven(Option::Key, Option::PassPhrase));
  if (phrase) {
    const std::string text =
        *phrase == "-" ? ReadSecret(context, "pass phrase") : std::string(*phrase);
    return *DeriveKeyBytes(PhraseFromText(text));
  }
  if (!key) {
    throw CliError("no key is given; give " + Synopsis(Option::Key) + " or " +
                   Synopsis(Option::PassPhrase));
  }
  const std::string text = *key == "-" ? ReadSecret(context, "key") : std::string(*key);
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

CivilMinute MinuteFromText(std::string_view text, const std::string& named) {
  const std::optional<CivilMinute> minute = ReadMinute(text);
  if (!minute) throw CliError(named + " is not a minute written YYYY-MM-DDTHH:MM");
  if (!IsCalendarMinute(*minute)) {
    throw CliError(
        named + " is not a minute of the calendar (a day of its month, hours 0-23, minutes 0-59)");
  }
  return *minute;
}

}  // namespace zorvane
