// zorvane-cli as a process: what the process list shows of its arguments, its standard input
// and output when they fail, its terminal at the secret prompt, and its limits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "os/posix/terminal_job.h"
#include "row_name.h"

namespace zorvane {
namespace {

constexpr const char* kCli = ZORVANE_CLI_PATH;

[[noreturn]] void Exec(const std::vector<std::string>& words) {
  std::vector<char*> argv = {const_cast<char*>(kCli)};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(kCli, argv.data());
  _exit(127);
}

// A run of zorvane-cli with its standard input and output set up by `prepare` in the child.
struct Process {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output
  int err = -1;  // the read end of its standard error
};

Process Start(const std::vector<std::string>& words, const std::function<void()>& prepare) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(err[0]);
    prepare();
    Exec(words);
  }
  close(out[1]);
  close(err[1]);
  return {pid, out[0], err[0]};
}

std::string ReadAll(int fd) {
  std::string text;
  char bytes[4096];
  for (ssize_t got; (got = read(fd, bytes, sizeof bytes)) > 0;) {
    text.append(bytes, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

struct Ended {
  int status;  // the exit status, or 128 and the signal that ended it
  std::string out;
  std::string err;
};

Ended RunToEnd(const std::vector<std::string>& words, const std::function<void()>& prepare) {
  const Process process = Start(words, prepare);
  Ended ended{-1, ReadAll(process.out), ReadAll(process.err)};
  int status = 0;
  waitpid(process.pid, &status, 0);
  ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ended;
}

struct WipeCase {
  const char* name;
  std::vector<std::string> words;
  std::string secret;
};

class ArgumentWipeTest : public testing::TestWithParam<WipeCase> {};

// Read while the search runs, held up by a full pipe: only the program's name is left.
TEST_P(ArgumentWipeTest, TheProcessListShowsNoSecret) {
  const Process process = Start(GetParam().words, [] {});
  char first;
  ASSERT_EQ(read(process.out, &first, 1), 1);  // the program is past its start
  std::ifstream file("/proc/" + std::to_string(process.pid) + "/cmdline", std::ios::binary);
  const std::string cmdline{std::istreambuf_iterator<char>(file), {}};
  kill(process.pid, SIGKILL);
  waitpid(process.pid, nullptr, 0);
  close(process.out);
  close(process.err);
  EXPECT_EQ(cmdline.find(GetParam().secret), std::string::npos);
  ASSERT_EQ(cmdline.rfind(kCli, 0), 0u);
  EXPECT_EQ(cmdline.find_first_not_of('\0', std::string(kCli).size()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Secrets, ArgumentWipeTest,
    testing::Values(WipeCase{"PassPhrase",
                             {"find", "--pass-phrase", "S3cret words", "--years", "0-9999", "BAG"},
                             "S3cret"},
                    WipeCase{"PassPhraseAfterEquals",
                             {"find", "--pass-phrase=S3cret", "--years", "0-9999", "BAG"},
                             "S3cret"},
                    WipeCase{"Key",
                             {"find", "--key", "3A5F00C29B17E4D8", "--years", "0-9999", "BAG"},
                             "3A5F00C29B17E4D8"}),
    RowName());

struct PipeCase {
  const char* name;
  bool pipeSignalIgnored;
  int status;
  std::string err;
};

class ClosedPipeTest : public testing::TestWithParam<PipeCase> {};

// Ignored, SIGPIPE leaves the failed write to say what happened; left as it is, it ends the
// program without a word, as any filter before `head` ends.
TEST_P(ClosedPipeTest, IsReportedAsAClosedPipe) {
  const bool ignored = GetParam().pipeSignalIgnored;
  const Ended ended =
      RunToEnd({"find", "--key", "3A5F00C29B17E4D8", "--years", "0-9999", "BAG"}, [&] {
        signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
        close(STDOUT_FILENO);
        int closed[2];
        if (pipe(closed) != 0) _exit(126);
        close(closed[0]);  // the reader is gone before the first line
        if (closed[1] != STDOUT_FILENO) dup2(closed[1], STDOUT_FILENO);
      });
  EXPECT_EQ(ended.status, GetParam().status);
  EXPECT_EQ(ended.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ClosedPipeTest,
    testing::Values(PipeCase{"SignalIgnored", true, 2,
                             "zorvane-cli: the output could not be written: its reader closed "
                             "the pipe\n"},
                    PipeCase{"SignalLeftAsItIs", false, 128 + SIGPIPE, ""}),
    RowName());

struct InputCase {
  const char* name;
  std::vector<std::string> words;
  bool folder;  // standard input is a folder; else it is closed
  std::string err;
};

class UnreadableInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(UnreadableInputTest, IsOneMessageAndStatusTwo) {
  const bool folder = GetParam().folder;
  const Ended ended = RunToEnd(GetParam().words, [&] {
    close(STDIN_FILENO);
    if (folder && open("/", O_RDONLY) != STDIN_FILENO) _exit(126);
  });
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.out, "");
  EXPECT_EQ(ended.err, "zorvane-cli: no " + GetParam().err +
                           " on standard input; give it as one line there\n");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnreadableInputTest,
    testing::Values(
        InputCase{"KeyClosed", {"key"}, false, "pass phrase"},
        InputCase{"CodeClosed", {"code", "--key", "-"}, false, "key"},
        InputCase{"FindFromAFolder", {"find", "--pass-phrase", "-", "TOK"}, true, "pass phrase"}),
    RowName());

// With little memory the search goes on with the threads it could start, or ends with one
// line; it never aborts.
TEST(MemoryLimitTest, EndsWithTheResultOrOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory cannot live under an address-space limit";
#else
  const std::vector<std::string> words = {
      "find", "--key", "3A5F00C29B17E4D8", "--years", "0-9999", "--count", "BAG"};
  const Ended unlimited = RunToEnd(words, [] {});
  ASSERT_EQ(unlimited.status, 0);
  int results = 0;
  for (rlim_t megabytes = 4; megabytes <= 24; megabytes += 2) {
    const Ended ended = RunToEnd(words, [&] {
      const rlimit limit = {megabytes << 20, megabytes << 20};
      setrlimit(RLIMIT_AS, &limit);
    });
    if (ended.status == 127) continue;  // too little to load the program at all
    if (ended.status == 0) {
      EXPECT_EQ(ended.out, unlimited.out) << megabytes << " MiB";
      ++results;
    } else {
      EXPECT_EQ(ended.status, 2) << megabytes << " MiB: " << ended.err;
      EXPECT_EQ(ended.err, "zorvane-cli: there is not enough memory for this run\n");
    }
  }
  EXPECT_GT(results, 0);
#endif
}

TEST(NoWordsTest, ShortUsageOnStandardError) {
  const Ended ended = RunToEnd({}, [] {});
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.out, "");
  EXPECT_EQ(ended.err.rfind("Usage: zorvane-cli key", 0), 0u) << ended.err;
}

// The secret prompt on a real terminal: stopped, the program gives the echo back; continued,
// it says that what was typed is gone and asks again without echo; ended by a key, it gives
// the echo back too.
TEST(PromptTest, StoppedAndContinuedItAsksAgainUnseen) {
  TerminalJob job([] { Exec({"key"}); });
  ASSERT_TRUE(job.WaitFor("Pass phrase: ")) << job.shown();
  EXPECT_TRUE(job.WaitForEcho(false));
  job.Type("hel\x1a");
  ASSERT_TRUE(job.WaitFor("[stopped]")) << job.shown();
  EXPECT_TRUE(job.EchoOn());
  kill(job.job(), SIGCONT);
  ASSERT_TRUE(job.WaitFor("type all of it again\r\nPass phrase: ")) << job.shown();
  EXPECT_TRUE(job.WaitForEcho(false));
  job.Type("hello\n");
  EXPECT_TRUE(job.WaitFor("92C997A5C2B80E00")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  EXPECT_TRUE(job.EchoOn());
  EXPECT_EQ(job.shown().find("hel"), std::string::npos) << job.shown();
}

// Where the program leads its own session (ssh -t, script -c, docker run -it), the kernel
// drops the stop: the rest of the secret must still be typed unseen, and the key is never
// that of its second half alone.
TEST(PromptTest, CtrlZInASessionOfItsOwnAsksAgainUnseen) {
  TerminalJob job([] { Exec({"key"}); }, TerminalJob::Session::Alone);
  ASSERT_TRUE(job.WaitFor("Pass phrase: ")) << job.shown();
  job.Type("abc\x1a");
  ASSERT_TRUE(job.WaitFor("type all of it again\r\nPass phrase: ")) << job.shown();
  EXPECT_FALSE(job.EchoOn());
  job.Type("hello\n");
  EXPECT_TRUE(job.WaitFor("92C997A5C2B80E00")) << job.shown();
  EXPECT_EQ(job.Finish(), 0);
  EXPECT_EQ(job.shown().find("abc"), std::string::npos) << job.shown();
  EXPECT_EQ(job.shown().find("hello"), std::string::npos) << job.shown();
}

TEST(PromptTest, EndedByAKeyItGivesTheEchoBack) {
  TerminalJob job([] { Exec({"find", "--pass-phrase", "-", "BAG"}); });
  ASSERT_TRUE(job.WaitFor("Pass phrase: ")) << job.shown();
  EXPECT_TRUE(job.WaitForEcho(false));
  job.Type("\x1c");
  EXPECT_EQ(job.Finish(), 128 + SIGQUIT);
  EXPECT_TRUE(job.EchoOn());
}

}  // namespace
}  // namespace zorvane
