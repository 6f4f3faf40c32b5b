#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <iterator>

#include "os/os.h"

namespace zorvane::os {
namespace {

// The signals whose default action ends the program, and those whose default action stops it.
// SIGKILL and SIGSTOP cannot be caught; the shell gives back the terminal after those.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t kEnding = std::size(kEndingSignals);
constexpr std::size_t kHandled = kEnding + std::size(kStoppingSignals) + 1;  // and SIGCONT

// The terminal as it was before the echo went off, and as it is while a secret is typed.
// Read by the signal handlers, so plain globals.
termios savedTerminal;
termios quietTerminal;
volatile std::sig_atomic_t echoOff = 0;

// What each handled signal did before, given back when the echo is on again.
struct sigaction previousActions[kHandled];
bool replaced[kHandled];

int SignalAt(std::size_t i) {
  if (i < kEnding) return kEndingSignals[i];
  if (i < kHandled - 1) return kStoppingSignals[i - kEnding];
  return SIGCONT;
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A read of the terminal that a stop interrupted goes on after the program continues.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void RestoreEchoAndEnd(int signal) {
  const int error = errno;
  if (echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  SetAction(signal, SIG_DFL);
  // Blocked while this handler runs, the signal ends the program as soon as it returns.
  raise(signal);
  errno = error;
}

void RestoreEchoAndStop(int signal) {
  const int error = errno;
  if (echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  SetAction(signal, SIG_DFL);
  raise(signal);
  sigset_t stopping, mask;
  sigemptyset(&stopping);
  sigaddset(&stopping, signal);
  sigprocmask(SIG_UNBLOCK, &stopping, &mask);  // the program stops here until continued
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  SetAction(signal, RestoreEchoAndStop);
  errno = error;
}

void QuietAgain(int) {
  const int error = errno;
  if (echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  errno = error;
}

void (*HandlerAt(std::size_t i))(int) {
  if (i < kEnding) return RestoreEchoAndEnd;
  if (i < kHandled - 1) return RestoreEchoAndStop;
  return QuietAgain;
}

}  // namespace

struct Console::Streams {};

Console::Console() { std::ios::sync_with_stdio(false); }

Console::~Console() { std::cout.flush(); }

std::istream& Console::in() { return std::cin; }

bool Console::InputIsTerminal() const { return isatty(STDIN_FILENO) != 0; }

void Console::SetInputEcho(bool echo) {
  if (!echo && !echoOff) {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    quietTerminal = savedTerminal;
    quietTerminal.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // Only a signal left to its default action is taken over: one that is ignored or handled
    // by someone else stays so.
    for (std::size_t i = 0; i < kHandled; ++i) {
      sigaction(SignalAt(i), nullptr, &previousActions[i]);
      replaced[i] = previousActions[i].sa_handler == SIG_DFL;
      if (replaced[i]) SetAction(SignalAt(i), HandlerAt(i));
    }
    echoOff = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quietTerminal);
  } else if (echo && echoOff) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    echoOff = 0;
    for (std::size_t i = 0; i < kHandled; ++i) {
      if (replaced[i]) sigaction(SignalAt(i), &previousActions[i], nullptr);
    }
  }
}

}  // namespace zorvane::os
