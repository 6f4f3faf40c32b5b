// The one kind of failure zorvane-cli reports: one sentence on standard error after
// "zorvane-cli: ", and exit status 2. No message shows a word the user typed unless it is a
// known command or option: any other word may be a secret typed in the wrong place.
#pragma once

#include <stdexcept>

namespace zorvane {

struct CliError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zorvane
