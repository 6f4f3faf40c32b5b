// The echo of a terminal while a secret is typed, through a pseudo-terminal: every signal that
// ends or stops the program gives the echo back, and a stopped program that continues takes
// it away again.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "os/os.h"
#include "os/posix/terminal_job.h"

namespace zorvane::os {
namespace {

void Say(std::string_view text) {
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(124);
}

bool LeftToDefault(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_DFL;
}

// Asks for a line without echo, as the command line asks for a secret, and says what it got
// and whether the signals it took over are given back.
void Prompt() {
  DisableCoreDumps();  // SIGQUIT and SIGABRT would leave a core file behind
  Console::SetInputEcho(false);
  Say("ready\n");
  char line[64] = {};
  const ssize_t got = read(STDIN_FILENO, line, sizeof line - 1);
  Console::SetInputEcho(true);
  const bool givenBack = LeftToDefault(SIGINT) && LeftToDefault(SIGTSTP) && LeftToDefault(SIGCONT);
  Say(got > 0 ? "got " + std::string(line, static_cast<std::size_t>(got)) : "nothing\n");
  Say(givenBack ? "given back\n" : "kept\n");
  _exit(0);
}

class EndingSignalTest : public testing::TestWithParam<int> {};

TEST_P(EndingSignalTest, GivesTheEchoBack) {
  TerminalJob job(Prompt);
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  EXPECT_FALSE(job.EchoOn());
  kill(job.job(), GetParam());
  EXPECT_EQ(job.Finish(), 128 + GetParam()) << job.shown();
  EXPECT_TRUE(job.EchoOn());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest,
                         testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
                                         SIGUSR1, SIGUSR2, SIGABRT, SIGXCPU, SIGVTALRM),
                         [](const auto& row) { return std::string(sigabbrev_np(row.param)); });

struct KeyCase {
  const char* name;
  const char* keys;
  int signal;
};

class EndingKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(EndingKeyTest, GivesTheEchoBack) {
  TerminalJob job(Prompt);
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  job.Type(GetParam().keys);
  EXPECT_EQ(job.Finish(), 128 + GetParam().signal) << job.shown();
  EXPECT_TRUE(job.EchoOn());
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingKeyTest,
                         testing::Values(KeyCase{"CtrlC", "\x03", SIGINT},
                                         KeyCase{"CtrlBackslash", "\x1c", SIGQUIT}),
                         [](const auto& row) { return std::string(row.param.name); });

// Stopped, the job leaves the terminal as it found it; continued, it asks on without echo.
class StoppingTest : public testing::TestWithParam<KeyCase> {};

TEST_P(StoppingTest, GivesTheEchoBackWhileStoppedAndTakesItOnContinuing) {
  TerminalJob job(Prompt);
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  EXPECT_FALSE(job.EchoOn());
  if (GetParam().signal == 0) {
    job.Type(GetParam().keys);
  } else {
    kill(job.job(), GetParam().signal);
  }
  ASSERT_TRUE(job.WaitFor("[stopped]")) << job.shown();
  EXPECT_TRUE(job.EchoOn());
  kill(job.job(), SIGCONT);
  ASSERT_TRUE(job.WaitFor("[continued]")) << job.shown();
  EXPECT_TRUE(job.WaitForEcho(false));
  job.Type("hidden words\n");
  ASSERT_TRUE(job.WaitFor("got hidden words")) << job.shown();
  EXPECT_TRUE(job.WaitFor("given back")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  EXPECT_TRUE(job.EchoOn());
  // Typed without echo: the words show once, in what the job said it got.
  const std::string& shown = job.shown();
  EXPECT_EQ(shown.find("hidden"), shown.rfind("hidden")) << shown;
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppingTest,
                         testing::Values(KeyCase{"CtrlZ", "\x1a", 0},
                                         KeyCase{"SIGTSTP", "", SIGTSTP},
                                         KeyCase{"SIGTTIN", "", SIGTTIN},
                                         KeyCase{"SIGTTOU", "", SIGTTOU}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SignalLeftAloneTest, AnIgnoredSignalStaysIgnored) {
  TerminalJob job([] {
    signal(SIGHUP, SIG_IGN);
    Prompt();
  });
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  kill(job.job(), SIGHUP);
  job.Type("line\n");
  EXPECT_TRUE(job.WaitFor("got line")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
}

TEST(EchoTest, OnAgainWhenTheSecretIsRead) {
  TerminalJob job(Prompt);
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  EXPECT_FALSE(job.EchoOn());
  job.Type("x\n");
  EXPECT_TRUE(job.WaitFor("got x")) << job.shown();
  EXPECT_TRUE(job.WaitFor("given back")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  EXPECT_TRUE(job.EchoOn());
}

}  // namespace
}  // namespace zorvane::os
