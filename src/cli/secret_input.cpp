#include "cli/secret_input.h"

#include <istream>
#include <optional>
#include <ostream>

#include "cli/cli_error.h"
#include "key/secret_limit.h"
#include "key/utf8.h"

namespace zorvane {
namespace {

// The prompt's echo is off for as long as this lives, however the read ends: a failed
// allocation too must not leave the terminal without it.
class EchoOffWhileReading {
 public:
  explicit EchoOffWhileReading(CliContext& context) : context_(context) {
    context_.setInputEcho(false);
  }
  ~EchoOffWhileReading() {
    context_.setInputEcho(true);
    context_.err << '\n';
  }
  EchoOffWhileReading(const EchoOffWhileReading&) = delete;
  EchoOffWhileReading& operator=(const EchoOffWhileReading&) = delete;

 private:
  CliContext& context_;
};

}  // namespace

std::string ReadSecret(CliContext& context, std::string_view what) {
  const std::string name(what);
  const std::string prompt = static_cast<char>(name[0] - 'a' + 'A') + name.substr(1) + ": ";
  std::optional<EchoOffWhileReading> echoOff;
  if (context.setInputEcho) {
    // The echo goes first, so that nothing typed the moment the prompt shows is shown.
    echoOff.emplace(context);
    context.err << prompt << std::flush;
  }
  std::string line;
  bool ended = false;
  bool tooLong = false;
  std::streambuf* input = context.in.rdbuf();
  try {
    while (input != nullptr) {
      const auto c = input->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        // A stop (Ctrl-Z) threw away what was typed: never a key from half a secret.
        if (!context.takeInputInterruption || !context.takeInputInterruption()) break;
        line.clear();
        context.err << "\nzorvane-cli: typing was stopped, and what was typed of the " << name
                    << " is gone; type all of it again\n"
                    << prompt << std::flush;
        continue;
      }
      if (c == '\n') {
        ended = true;
        break;
      }
      // Bytes enough for the longest secret; its characters are counted once it is decoded.
      if (line.size() == kMaxSecretBytes) {
        tooLong = true;
        break;
      }
      line.push_back(static_cast<char>(c));
    }
  } catch (const std::ios_base::failure&) {
    // A closed descriptor or a folder: the file buffer throws rather than end the input. Said
    // as Windows, whose console and pipes just end, has it said.
    line.clear();
  }
  echoOff.reset();
  if (line.empty() && !ended && !tooLong) {
    throw CliError("no " + name + " on standard input; give it as one line there");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::optional<std::u16string> decoded = DecodeUtf8(line);
  if (tooLong || (decoded && !WithinSecretLimit(*decoded))) {
    throw CliError("the " + name + " on standard input is longer than " + SecretLimitText() +
                   ", the most it may be");
  }
  if (!decoded) {
    throw CliError("the " + name +
                   " on standard input is not valid UTF-8, the encoding it must be in");
  }
  return line;
}

}  // namespace zorvane
