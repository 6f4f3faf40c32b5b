// The echo of a terminal while a secret is typed, through a pseudo-terminal: every signal that
// ends or stops the program gives the echo back, and a stopped program that continues takes
// it away again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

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

// Asks for a line without echo, as the command line asks for a secret, says when a stop
// interrupted it and asks again, then says what it got and whether the signals it took over
// are given back.
void Prompt() {
  DisableCoreDumps();  // SIGQUIT and SIGABRT would leave a core file behind
  Console console;
  Console::SetInputEcho(false);
  Say("ready\n");
  std::string line;
  bool got = false;
  while (!(got = static_cast<bool>(std::getline(console.in(), line))) &&
         Console::TakeInputInterruption()) {
    console.in().clear();
    Say("interrupted\n");
  }
  Console::SetInputEcho(true);
  const bool givenBack = LeftToDefault(SIGINT) && LeftToDefault(SIGTSTP) && LeftToDefault(SIGCONT);
  Say(got ? "got " + line + "\n" : "nothing\n");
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
  // Half a secret, then the stop: Ctrl-Z throws the half away, and so must a stop signal.
  if (GetParam().signal == 0) {
    job.Type("half" + std::string(GetParam().keys));
  } else {
    job.Type("half");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // until the terminal has it
    kill(job.job(), GetParam().signal);
  }
  ASSERT_TRUE(job.WaitFor("[stopped]")) << job.shown();
  EXPECT_TRUE(job.EchoOn());
  kill(job.job(), SIGCONT);
  // What was typed before the stop is gone, and the job says so before it reads on.
  ASSERT_TRUE(job.WaitFor("interrupted")) << job.shown();
  EXPECT_TRUE(job.WaitForEcho(false));
  job.Type("hidden words\n");
  ASSERT_TRUE(job.WaitFor("got hidden words")) << job.shown();
  EXPECT_TRUE(job.WaitFor("given back")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  EXPECT_TRUE(job.EchoOn());
  // Typed without echo: the words show once, in what the job said it got, and the half typed
  // before the stop never.
  const std::string& shown = job.shown();
  EXPECT_EQ(shown.find("hidden"), shown.rfind("hidden")) << shown;
  EXPECT_EQ(shown.find("half"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppingTest,
                         testing::Values(KeyCase{"CtrlZ", "\x1a", 0},
                                         KeyCase{"SIGTSTP", "", SIGTSTP},
                                         KeyCase{"SIGTTIN", "", SIGTTIN},
                                         KeyCase{"SIGTTOU", "", SIGTTOU}),
                         [](const auto& row) { return std::string(row.param.name); });

// A job that leads its own session (ssh -t, script -c, docker run -it) is never stopped: the
// kernel drops the stop, and the echo must be off again for the rest of the secret.
TEST(SessionOfItsOwnTest, CtrlZLeavesTheEchoOffAndAsksAgain) {
  TerminalJob job(Prompt, TerminalJob::Session::Alone);
  ASSERT_TRUE(job.WaitFor("ready")) << job.shown();
  job.Type("abc\x1a");
  ASSERT_TRUE(job.WaitFor("interrupted")) << job.shown();
  EXPECT_FALSE(job.EchoOn());
  job.Type("def\n");
  ASSERT_TRUE(job.WaitFor("got def")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  const std::string& shown = job.shown();
  EXPECT_EQ(shown.find("def"), shown.rfind("def")) << shown;
  EXPECT_EQ(shown.find("abc"), std::string::npos) << shown;
}

// What a program types the moment it is asked (a password manager's auto-type, expect) is
// neither thrown away nor shown once the echo is off.
TEST(TypeAheadTest, TextTypedBeforeTheEchoGoesOffIsKept) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  TerminalJob job([&] {
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(125);
    Prompt();
  });
  job.Type("early\n");
  ASSERT_TRUE(job.WaitFor("early")) << job.shown();  // the terminal has taken it
  ASSERT_EQ(write(go[1], "x", 1), 1);
  EXPECT_TRUE(job.WaitFor("got early")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  close(go[0]);
  close(go[1]);
}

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
