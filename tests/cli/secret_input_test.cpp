#include "cli/secret_input.h"

#include <gtest/gtest.h>

#include <ios>
#include <new>
#include <sstream>
#include <streambuf>

#include "cli/cli_error.h"

namespace zorvane {
namespace {

// Standard input whose reading runs out of memory.
class OutOfMemory : public std::streambuf {
 protected:
  int_type underflow() override { throw std::bad_alloc(); }
};

// Standard input that cannot be read at all, as a closed descriptor or a folder: the file
// buffer of the standard library throws from its first read.
class Unreadable : public std::streambuf {
 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }
};

class SecretInputTest : public testing::Test {
 protected:
  std::string Read(std::streambuf* input, bool terminal) {
    std::istream in(input);
    CliContext context{in, out_, err_, {2014, 1, 5, 13, 7}};
    if (terminal) context.setInputEcho = [this](bool on) { echo_.push_back(on); };
    try {
      return ReadSecret(context, "pass phrase");
    } catch (const CliError& error) {
      return std::string("error: ") + error.what();
    }
  }

  std::ostringstream out_, err_;
  std::vector<bool> echo_;
};

TEST_F(SecretInputTest, UnreadableInputIsOneMessage) {
  Unreadable input;
  EXPECT_EQ(Read(&input, false),
            "error: no pass phrase on standard input; give it as one line there");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(SecretInputTest, EchoComesBackWhateverTheReadGave) {
  Unreadable unreadable;
  std::stringbuf tooLong(std::string(70000, 'a'));
  std::stringbuf empty("");
  std::stringbuf line("hello\r\n");
  EXPECT_EQ(Read(&line, true), "hello");
  for (std::streambuf* input :
       {static_cast<std::streambuf*>(&unreadable), static_cast<std::streambuf*>(&tooLong),
        static_cast<std::streambuf*>(&empty)}) {
    EXPECT_EQ(Read(input, true).rfind("error: ", 0), 0u);
  }
  EXPECT_EQ(echo_, (std::vector<bool>{false, true, false, true, false, true, false, true}));
  EXPECT_EQ(err_.str(), "Pass phrase: \nPass phrase: \nPass phrase: \nPass phrase: \n");
}

TEST_F(SecretInputTest, EchoGoesOffBeforeThePromptShows) {
  std::stringbuf line("typed at once\n");
  std::istream in(&line);
  CliContext context{in, out_, err_, {2014, 1, 5, 13, 7}};
  std::vector<std::string> promptWhenEchoSet;
  context.setInputEcho = [&](bool) { promptWhenEchoSet.push_back(err_.str()); };
  EXPECT_EQ(ReadSecret(context, "key"), "typed at once");
  EXPECT_EQ(promptWhenEchoSet, (std::vector<std::string>{"", "Key: "}));
}

// A terminal whose typing a stop interrupted: it reads as ended once, then goes on with what
// is typed after.
class InterruptedOnce : public std::streambuf {
 protected:
  int_type underflow() override {
    if (!interrupted_) {
      interrupted_ = true;
      return traits_type::eof();
    }
    if (gptr() == nullptr) setg(rest_, rest_, rest_ + sizeof rest_ - 1);
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  bool interrupted_ = false;
  char rest_[8] = "abcdef\n";
};

TEST_F(SecretInputTest, AStopAsksForTheWholeSecretAgain) {
  InterruptedOnce input;
  std::istream in(&input);
  CliContext context{in, out_, err_, {2014, 1, 5, 13, 7}};
  context.setInputEcho = [this](bool on) { echo_.push_back(on); };
  int interruptions = 1;
  context.takeInputInterruption = [&] { return interruptions-- > 0; };
  EXPECT_EQ(ReadSecret(context, "pass phrase"), "abcdef");
  EXPECT_EQ(err_.str(),
            "Pass phrase: \nzorvane-cli: typing was stopped, and what was typed of the pass "
            "phrase is gone; type all of it again\nPass phrase: \n");
  EXPECT_EQ(echo_, (std::vector<bool>{false, true}));
}

TEST_F(SecretInputTest, EchoComesBackWhenMemoryRunsOut) {
  OutOfMemory input;
  EXPECT_THROW(Read(&input, true), std::bad_alloc);
  EXPECT_EQ(echo_, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace zorvane
