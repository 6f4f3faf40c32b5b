// What more than one command reads from its arguments: the key, the pass phrase, the output
// format and minutes, each refused with the one message that says what is allowed.
#pragma once

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/options.h"
#include "key/key_bytes.h"
#include "timecode/calendar.h"

namespace zorvane {

// The options that give the key, one of which every command that hashes is given.
inline constexpr OptionSet kKeyAlternatives[] = {
    {Option::Key}, {Option::PassPhrase}, {Option::KeyFile}, {Option::PassPhraseFile}};
inline constexpr OptionGroup kKeyGroup = {true, kKeyAlternatives};

// "--key and --pass-phrase are both given; give one of them"
std::string BothGiven(Option first, Option second);

// The pass phrase a UTF-8 text stands for; refuses a text that is not UTF-8 or is empty.
std::u16string PhraseFromText(std::string_view text);

// Writes on standard error, once, that the phrase's characters outside Windows-1252 count as
// '?', if it has any.
void WarnOfQuestionMarks(std::u16string_view phrase, CliContext& context);

// The key of --key or --pass-phrase (either read from standard input when its value is "-"),
// or of the first line of --key-file's or --pass-phrase-file's file. A phrase with characters
// outside Windows-1252 gets the warning above.
HashKey KeyFromArguments(const Arguments& arguments, CliContext& context);

// Whether the key's option reads standard input.
bool KeyFromStandardInput(const Arguments& arguments);

// --format's, text when it is not given.
OutputFormat FormatFromArguments(const Arguments& arguments);

// The minutes a WHEN of the calendar stands for (see ReadWhen); `named` says which word the
// text is, as "--from" or "the 2nd word after 'code'".
When WhenFromText(std::string_view text, const LocalMinute& now, const std::string& named);

}  // namespace zorvane
