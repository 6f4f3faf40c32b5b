#include "app/launch.h"

#include "version.h"

namespace zorvane {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

LaunchRequest ReadLaunchText(std::u16string_view text) {
  std::size_t wordEnd = 0;
  while (wordEnd < text.size() && !IsBlank(text[wordEnd])) ++wordEnd;
  const std::u16string_view word = text.substr(0, wordEnd);
  if (word == u"--help" || word == u"-h") return {LaunchRequest::Action::ShowHelp, {}};
  if (word == u"--version" || word == u"-V") return {LaunchRequest::Action::ShowVersion, {}};
  if (word == u"--") {
    std::size_t start = wordEnd;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return {LaunchRequest::Action::OpenWindow, std::u16string(text.substr(start))};
  }
  if (word.starts_with(u"--")) return {LaunchRequest::Action::RejectOption, {}};
  return {LaunchRequest::Action::OpenWindow, std::u16string(text)};
}

std::u16string_view ArgumentTextOf(std::u16string_view commandLine) {
  std::size_t i = 0;
  bool quoted = false;
  for (; i < commandLine.size() && (quoted || !IsBlank(commandLine[i])); ++i) {
    if (commandLine[i] == u'"') quoted = !quoted;
  }
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

std::string WindowUsage() {
  return "Usage: zorvane [PASS PHRASE...]\n"
         "       zorvane -- PASS PHRASE...\n"
         "       zorvane --help | -h | --version | -V\n"
         "\n"
         "Opens the window that lists the minutes a timecode may stand for.\n"
         "\n"
         "Only the first word can be an option: --help or -h, --version or -V, or -- to end\n"
         "the options; any other first word that starts with -- is refused. Every other text,\n"
         "first word included, is the pass phrase, its words joined with single blanks; a\n"
         "phrase that starts with -- or is one of the options follows --.\n"
         "\n"
         "The phrase is wiped from the process list at start, but for the moment before it is\n"
         "visible to other local users; type it into the window to keep it to yourself.\n";
}

std::string WindowVersion() { return VersionText("zorvane"); }

}  // namespace zorvane
