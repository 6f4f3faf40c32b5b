// zorvane-cli: the key of a pass phrase, the timecode of a minute and the reverse date search,
// from a terminal or a script.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/local_minute.h"
#include "timecode/calendar.h"

namespace zorvane {

inline constexpr int kExitPrinted = 0;
inline constexpr int kExitNoMatch = 1;
inline constexpr int kExitError = 2;

// What a run sees of its process: the standard streams, the current local minute and, when
// standard input is a terminal, a way to turn its echo off (false) and on again (true) and to
// learn whether a stop threw away what was typed (`in` then reads as ended once).
struct CliContext {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  LocalMinute now;
  std::function<void(bool echo)> setInputEcho = {};
  std::function<bool()> takeInputInterruption = {};
};

// `args` excludes the program's name; every text in them is UTF-8. Nothing it throws leaves
// it: every failure is one line on `context.err` and kExitError.
int RunCli(const std::vector<std::string>& args, CliContext& context);

// Called in a catch block: writes the one line for the exception being handled ("zorvane-cli:
// " and a CliError's text, or a plain line for running out of memory or anything unexpected,
// which shows no word of the user) and returns kExitError.
int ReportFailure(std::ostream& err);

}  // namespace zorvane
