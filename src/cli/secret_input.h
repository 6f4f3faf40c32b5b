// A key or pass phrase read from standard input, so that it never stands in the process list.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli.h"
#include "key/pass_phrase.h"

namespace zorvane {

// kMaxSecretLength as the messages write it: "64 KiB".
std::string SecretLimitText();

// One line, without its line break, of valid UTF-8 and at most kMaxSecretLength bytes; from a
// terminal after a prompt on standard error, with the echo off. `what` names the secret in the
// prompt and in the messages, as "pass phrase" or "key".
std::string ReadSecret(CliContext& context, std::string_view what);

}  // namespace zorvane
