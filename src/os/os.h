// What the programs need of the operating system and what differs between POSIX systems and
// Windows: core dumps, the processors, the local clock, the command line, the terminal.
// One implementation per system (os/posix/, os/windows/); nothing else tests the platform.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::os {

// Keeps the pass phrase and the key out of core dumps, so that a crash cannot leave them on
// disk: the process is marked not dumpable and its core size limit set to zero where the
// system has these. Called first thing by both programs.
void DisableCoreDumps();

// The processors this process may run on: its affinity where the system tells it, else every
// processor; at least 1.
unsigned UsableProcessors();

// A local date and time to the minute: year, month 1-12, day, hour 0-23, minute 0-59.
struct LocalTime {
  int year;
  int month;
  int day;
  int hour;
  int minute;
};

// The local clock's current minute.
LocalTime LocalTimeNow();

// The words after the program's name, as UTF-8 (on Windows the process's own UTF-16 command
// line, split by the system's rules, whatever `argv` holds). Where other users can read the
// arguments (a POSIX process list), each is then overwritten with zero bytes in `argv`.
std::vector<std::string> TakeArguments(int argc, char** argv);

// The command line in one piece as the process got it, program name included, in the UTF-16
// the system keeps it in: only Windows keeps one; elsewhere a process has only its words.
std::optional<std::u16string> WholeCommandLine();

// Whether a window can be opened as far as the environment tells: on X11 and Wayland systems,
// whether a display (or a Qt platform) is named; elsewhere always.
bool DisplayNamed();

// Whether `error`, the errno of a failed write to standard output, means that its reader
// closed the pipe (on Windows the C library reports that as EINVAL).
bool IsClosedPipe(int error);

// Whether users other than the file's owner may read the file at `path` (UTF-8), as ssh asks
// of a key file: its group or others have read permission. Windows keeps a file's readers in
// its access list, which a user's own folders keep to that user; there it answers false.
bool ReadableByOthers(const std::string& path);

// The standard streams of a command-line program for its whole run. Output is written as it
// is, without line-end translation, and a Windows console shows it as UTF-8. Input from a
// terminal is read as UTF-8 (a Windows console types UTF-16); other input as its bytes.
class Console {
 public:
  Console();
  ~Console();  // flushes standard output and gives back the console's own settings

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  std::istream& in();

  // Whether standard input is a terminal, whose echo SetInputEcho turns off and on.
  bool InputIsTerminal() const;

  // Turns the echo of the terminal on standard input off (false) or back on (true), keeping
  // what was typed ahead. While it is off, every signal that ends or stops the program first
  // turns it back on, and reading goes on with it off again, whether the program really
  // stopped or not.
  static void SetInputEcho(bool echo);

  // Whether a stop (Ctrl-Z, or a stop signal) came while the echo was off, since the last
  // call. The terminal then threw away what was typed of the line so far, and in() read as
  // ended once, so that the reader can say so and ask again.
  static bool TakeInputInterruption();

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
};

}  // namespace zorvane::os
