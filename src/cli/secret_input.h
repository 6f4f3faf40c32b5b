// A key or pass phrase read from standard input or a file, so that it never stands in the
// process list.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli.h"
#include "cli/options.h"

namespace zorvane {

// One line, without its line break, of valid UTF-8 and within the secret limit; from a
// terminal after a prompt on standard error, with the echo off. `what` names the secret in the
// prompt and in the messages, as "pass phrase" or "key".
std::string ReadSecret(CliContext& context, std::string_view what);

// The first line of the file at `path` that `option` names, under the same rules; a warning on
// standard error first when users other than its owner may read the file, as ssh warns of a
// key file.
std::string ReadSecretFile(CliContext& context, std::string_view path, Option option,
                           std::string_view what);

}  // namespace zorvane
