#include "cli/secret_input.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/cli_error.h"
#include "cli/input_file.h"
#include "key/secret_limit.h"
#include "key/utf8.h"
#include "os/os.h"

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

struct Line {
  std::string text;
  bool ended = false;    // by a line break
  bool tooLong = false;  // longer than any secret within the limit
};

// One line of the input, without its line feed. `stopped`, when given, is asked at the end of
// the input whether typing was stopped; then what was typed is gone and the line starts over.
Line ReadLine(std::streambuf* input, const std::function<bool()>& stopped) {
  Line line;
  try {
    while (input != nullptr) {
      const auto c = input->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        // A stop (Ctrl-Z) threw away what was typed: never a key from half a secret.
        if (!stopped || !stopped()) break;
        line.text.clear();
        continue;
      }
      if (c == '\n') {
        line.ended = true;
        break;
      }
      // Bytes enough for the longest secret; its characters are counted once it is decoded.
      if (line.text.size() == kMaxSecretBytes) {
        line.tooLong = true;
        break;
      }
      line.text.push_back(static_cast<char>(c));
    }
  } catch (const std::ios_base::failure&) {
    // A closed descriptor or a folder: the file buffer throws rather than end the input. Said
    // as Windows, whose console and pipes just end, has it said.
    line.text.clear();
  }
  return line;
}

// The line as a secret, or the message that says why it is none: `name` is the secret's name,
// `where` says where it was read ("on standard input") and `asked` how it is to be given.
std::string CheckedSecret(Line line, const std::string& name, const std::string& where,
                          std::string_view asked) {
  if (line.text.empty() && !line.ended && !line.tooLong) {
    throw CliError("no " + name + " " + where + "; give it as " + std::string(asked));
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  const std::optional<std::u16string> decoded = DecodeUtf8(line.text);
  if (line.tooLong || (decoded && !WithinSecretLimit(*decoded))) {
    throw CliError("the " + name + " " + where + " is longer than " + SecretLimitText() +
                   ", the most it may be");
  }
  if (!decoded) {
    throw CliError("the " + name + " " + where + " is not valid UTF-8, the encoding it must be in");
  }
  return std::move(line.text);
}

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
  const auto stopped = [&] {
    if (!context.takeInputInterruption || !context.takeInputInterruption()) return false;
    context.err << "\nzorvane-cli: typing was stopped, and what was typed of the " << name
                << " is gone; type all of it again\n"
                << prompt << std::flush;
    return true;
  };
  Line line = ReadLine(context.in.rdbuf(), stopped);
  echoOff.reset();
  return CheckedSecret(std::move(line), name, "on standard input", "one line there");
}

std::string ReadSecretFile(CliContext& context, std::string_view path, Option option,
                           std::string_view what) {
  std::ifstream file = OpenInputFile(path, option);
  if (os::ReadableByOthers(std::string(path))) {
    context.err << "zorvane-cli: warning: other users can read " << FileOf(option)
                << "; let only its owner read it (chmod 600)\n";
  }
  return CheckedSecret(ReadLine(file.rdbuf(), {}), std::string(what), "in " + FileOf(option),
                       "its first line");
}

}  // namespace zorvane
