// zorvane-cli run in-process on given words and standard input, for the tests of its commands.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace zorvane {
namespace {

inline constexpr CivilMinute kTestNow = {2014, 1, 5, 13, 7};

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline CliRun RunWith(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliContext context{in, out, err, kTestNow};
  const int status = RunCli(args, context);
  return {status, out.str(), err.str()};
}

}  // namespace
}  // namespace zorvane
