// zorvane-cli's entry: the process's arguments as UTF-8, its standard streams, a terminal's
// echo and the local clock, handed to RunCli.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "os/os.h"

int main(int argc, char** argv) {
  try {
    zorvane::os::DisableCoreDumps();
    // Taken first, so that a secret among them leaves the process list at once.
    const std::vector<std::string> args = zorvane::os::TakeArguments(argc, argv);
    zorvane::os::Console console;
    zorvane::CliContext context{
        console.in(), std::cout, std::cerr, zorvane::LocalMinute([] {
          const zorvane::os::LocalTime now = zorvane::os::LocalTimeNow();
          return zorvane::CivilMinute{now.year, now.month, now.day, now.hour, now.minute};
        })};
    if (console.InputIsTerminal()) {
      context.setInputEcho = zorvane::os::Console::SetInputEcho;
      context.takeInputInterruption = zorvane::os::Console::TakeInputInterruption;
    }
    return zorvane::RunCli(args, context);
  } catch (...) {
    return zorvane::ReportFailure(std::cerr);
  }
}
