// A program run on a pseudo-terminal of its own as a shell runs a job: the terminal's session
// leader starts it in a process group of its own, in the foreground, waits for it and says on
// the terminal when it stops, continues and ends. So the tests can type at it, signal it and
// read the terminal's settings as the user's shell would find them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace zorvane {

class TerminalJob {
 public:
  // How the program is started: as a shell starts a job, or as the terminal's session leader
  // itself, as `ssh -t host program` or `script -c program` start it, where no shell could
  // continue it and so the kernel never stops it.
  enum class Session { Shell, Alone };

  // `program` runs in the job and should not return; if it does, the job exits with 0.
  explicit TerminalJob(const std::function<void()>& program, Session session = Session::Shell) {
    leader_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (leader_ == 0 && session == Session::Alone) RunAlone(program);
    if (leader_ == 0) Lead(program);
    if (leader_ > 0) {
      terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
      // The job's own first words may come before its number: they stay to be waited for.
      if (WaitFor("job ") && WaitFor("\n"))
        job_ = std::atoi(shown_.c_str() + shown_.find("job ") + 4);
      seen_ = 0;
    }
  }

  ~TerminalJob() {
    if (leader_ > 0 && !finished_) {
      if (job_ > 0) kill(job_, SIGKILL);
      kill(leader_, SIGKILL);
      waitpid(leader_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
    if (master_ >= 0) close(master_);
  }

  TerminalJob(const TerminalJob&) = delete;
  TerminalJob& operator=(const TerminalJob&) = delete;

  pid_t job() const { return job_; }
  // Everything the terminal has shown so far.
  const std::string& shown() const { return shown_; }

  // Reads what the terminal shows until `text` comes after what was waited for before; false
  // when it does not within ten seconds.
  bool WaitFor(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::size_t at = shown_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadShown(static_cast<int>(left.count()))) return false;
    }
  }

  bool EchoOn() const {
    termios settings{};
    return tcgetattr(terminal_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
  }

  // Waits up to ten seconds for the echo to be as asked.
  bool WaitForEcho(bool on) const {
    for (int i = 0; i < 1000; ++i) {
      if (EchoOn() == on) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void Type(std::string_view keys) const {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      std::perror("typing");
    }
  }

  // Waits for the job to end: its exit status, or 128 and the signal that ended it.
  int Finish() {
    int status = 0;
    // What the terminal shows is read meanwhile, so that a job writing much cannot block.
    while (waitpid(leader_, &status, WNOHANG) == 0) ReadShown(20);
    finished_ = true;
    while (ReadShown(0)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Adds what the terminal shows within `milliseconds` to shown_; false when nothing came.
  bool ReadShown(int milliseconds) {
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, milliseconds) <= 0) return milliseconds > 0;
    char bytes[256];
    const ssize_t got = read(master_, bytes, sizeof bytes);
    if (got <= 0) return false;
    shown_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }

  [[noreturn]] static void RunAlone(const std::function<void()>& program) {
    std::printf("job %d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    program();
    _exit(0);
  }

  [[noreturn]] static void Lead(const std::function<void()>& program) {
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      // Taking the terminal from the background needs SIGTTOU out of the way for a moment.
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      program();
      _exit(0);
    }
    setpgid(job, job);
    std::printf("job %d\n", static_cast<int>(job));
    std::fflush(stdout);
    for (;;) {
      int status = 0;
      if (waitpid(job, &status, WUNTRACED | WCONTINUED) < 0) _exit(125);
      if (WIFSTOPPED(status)) std::printf("[stopped]\n");
      if (WIFCONTINUED(status)) std::printf("[continued]\n");
      std::fflush(stdout);
      if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
      if (WIFSIGNALED(status)) _exit(128 + WTERMSIG(status));
    }
  }

  int master_ = -1;
  int terminal_ = -1;
  pid_t leader_ = -1;
  pid_t job_ = -1;
  bool finished_ = false;
  std::string shown_;
  std::size_t seen_ = 0;
};

}  // namespace zorvane
