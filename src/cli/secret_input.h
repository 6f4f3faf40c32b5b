// A key or pass phrase read from standard input, so that it never stands in the process list.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli.h"

namespace zorvane {

// One line, without its line break, of valid UTF-8 and within the secret limit; from a
// terminal after a prompt on standard error, with the echo off. `what` names the secret in the
// prompt and in the messages, as "pass phrase" or "key".
std::string ReadSecret(CliContext& context, std::string_view what);

}  // namespace zorvane
