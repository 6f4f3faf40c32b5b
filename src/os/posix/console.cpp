#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <iterator>
#include <memory>
#include <streambuf>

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
// Set when a stop signal came while the echo was off; taken by TakeInputInterruption().
volatile std::sig_atomic_t interrupted = 0;

// What each handled signal did before, given back when the echo is on again.
struct sigaction previousActions[kHandled];
bool replaced[kHandled];

int SignalAt(std::size_t i) {
  if (i < kEnding) return kEndingSignals[i];
  if (i < kHandled - 1) return kStoppingSignals[i - kEnding];
  return SIGCONT;
}

// A read of the terminal that a stop interrupts returns, so that the reader hears of it; the
// handlers of signals that end the program need no such care.
void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Only the foreground's settings are this program's to change: from the background the change
// would stop the program, or change another job's terminal.
bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void RestoreEchoAndEnd(int signal) {
  const int error = errno;
  if (echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  SetAction(signal, SIG_DFL);
  // Blocked while this handler runs, the signal ends the program as soon as it returns.
  raise(signal);
  errno = error;
}

// Stops the program with the terminal as it was before the secret. What was typed of the
// secret so far is thrown away, as Ctrl-Z throws it away, so that no other program reads it
// while this one is stopped. Reading goes on with the echo off again, whether the program
// really stopped or the kernel dropped the stop (a process group with no shell to continue it
// is never stopped).
void RestoreEchoAndStop(int signal) {
  const int error = errno;
  if (echoOff) {
    interrupted = 1;
    if (InForeground()) {
      tcflush(STDIN_FILENO, TCIFLUSH);
      tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    }
  }
  SetAction(signal, SIG_DFL);
  raise(signal);
  sigset_t stopping, mask;
  sigemptyset(&stopping);
  sigaddset(&stopping, signal);
  sigprocmask(SIG_UNBLOCK, &stopping, &mask);  // the program stops here until continued
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  SetAction(signal, RestoreEchoAndStop);
  if (echoOff && InForeground()) tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  errno = error;
}

void QuietAgain(int) {
  const int error = errno;
  if (echoOff && InForeground()) tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  errno = error;
}

// Standard input when it is a terminal. A read that a stop interrupted while a secret was
// typed ends the input once, so that the reader can ask for the whole secret again; any other
// interrupted read goes on.
class TerminalInput final : public std::streambuf {
 protected:
  int_type underflow() override {
    for (;;) {
      if (!WaitForInput()) return traits_type::eof();
      const ssize_t got = read(STDIN_FILENO, bytes_, sizeof bytes_);
      if (got > 0) {
        setg(bytes_, bytes_, bytes_ + got);
        return traits_type::to_int_type(bytes_[0]);
      }
      if (got == 0 || errno != EINTR) return traits_type::eof();
    }
  }

 private:
  // Waits until the terminal has a line, with the stop signals let through only inside the
  // wait, so that a stop that comes before it is seen as surely as one that comes during it.
  // False when a stop interrupted the secret.
  static bool WaitForInput() {
    sigset_t stops, open;
    sigemptyset(&stops);
    for (const int signal : kStoppingSignals) sigaddset(&stops, signal);
    sigaddset(&stops, SIGCONT);
    sigprocmask(SIG_BLOCK, &stops, &open);
    int ready = 0;
    while (!interrupted) {
      fd_set input;
      FD_ZERO(&input);
      FD_SET(STDIN_FILENO, &input);
      ready = pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &open);
      if (ready >= 0 || errno != EINTR) break;
    }
    const bool stopped = interrupted != 0;
    sigprocmask(SIG_SETMASK, &open, nullptr);
    return !stopped;
  }

 private:
  char bytes_[4096];
};

void (*HandlerAt(std::size_t i))(int) {
  if (i < kEnding) return RestoreEchoAndEnd;
  if (i < kHandled - 1) return RestoreEchoAndStop;
  return QuietAgain;
}

}  // namespace

struct Console::Streams {
  TerminalInput terminal;
  std::istream stream{&terminal};
};

Console::Console() {
  std::ios::sync_with_stdio(false);
  if (isatty(STDIN_FILENO) != 0) streams_ = std::make_unique<Streams>();
}

Console::~Console() { std::cout.flush(); }

std::istream& Console::in() { return streams_ ? streams_->stream : std::cin; }

bool Console::InputIsTerminal() const { return streams_ != nullptr; }

bool Console::TakeInputInterruption() {
  const bool was = interrupted != 0;
  interrupted = 0;
  return was;
}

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
    interrupted = 0;
    // What was typed ahead stays to be read.
    tcsetattr(STDIN_FILENO, TCSANOW, &quietTerminal);
  } else if (echo && echoOff) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    echoOff = 0;
    interrupted = 0;
    for (std::size_t i = 0; i < kHandled; ++i) {
      if (replaced[i]) sigaction(SignalAt(i), &previousActions[i], nullptr);
    }
  }
}

}  // namespace zorvane::os
