#include "cli/secret_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <new>
#include <random>
#include <sstream>
#include <streambuf>

#include "cli/cli_error.h"
#include "cli/options.h"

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
    CliContext context{in, out_, err_, CivilMinute{2014, 1, 5, 13, 7}};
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
  CliContext context{in, out_, err_, CivilMinute{2014, 1, 5, 13, 7}};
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
  CliContext context{in, out_, err_, CivilMinute{2014, 1, 5, 13, 7}};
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

// A secret's file: its first line, under the rules of standard input, and a warning when others
// may read it. The file is named by its option in every message, never by its name.
class SecretFileTest : public testing::Test {
 protected:
  SecretFileTest() {
    std::filesystem::create_directories(folder_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  ~SecretFileTest() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& bytes, std::filesystem::perms perms) {
    const std::filesystem::path file = folder_ / "S3cret-name";
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    std::filesystem::permissions(file, perms);
    return file.string();
  }

  std::string Read(const std::string& path, Option option = Option::KeyFile) {
    std::istringstream in;
    CliContext context{in, out_, err_, CivilMinute{2014, 1, 5, 13, 7}};
    try {
      return ReadSecretFile(context, path, option, "key");
    } catch (const CliError& error) {
      return std::string("error: ") + error.what();
    }
  }

  static constexpr auto kOwnerOnly =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  // Of its own, so that tests run at once never share one.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("zorvane-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
       "-" + std::to_string(std::random_device()()));
  std::ostringstream out_, err_;
};

TEST_F(SecretFileTest, ReadsTheFirstLineAsStandardInputWouldBe) {
  EXPECT_EQ(Read(Write("0123456789abcdef\r\nmore lines\n", kOwnerOnly)), "0123456789abcdef");
  EXPECT_EQ(Read(Write("no line break", kOwnerOnly)), "no line break");
  EXPECT_EQ(Read(Write("\nsecond", kOwnerOnly)), "");
  EXPECT_EQ(Read(Write("", kOwnerOnly)),
            "error: no key in the file of --key-file; give it as its first line");
  EXPECT_EQ(Read(Write(std::string(70000, 'a'), kOwnerOnly), Option::PassPhraseFile),
            "error: the key in the file of --pass-phrase-file is longer than 65,536 characters, "
            "the most it may be");
  EXPECT_EQ(Read(Write("\xe9t\xe9\n", kOwnerOnly)),
            "error: the key in the file of --key-file is not valid UTF-8, the encoding it must be "
            "in");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(SecretFileTest, SaysWhyAFileCannotBeReadWithoutItsName) {
  const std::string missing = Read((folder_ / "S3cret-missing").string());
  EXPECT_EQ(missing.rfind("error: the file of --key-file cannot be read: ", 0), 0u) << missing;
  EXPECT_EQ(Read(folder_.string()), "error: the file of --key-file cannot be read: it is a folder");
  EXPECT_EQ(missing.find("S3cret"), std::string::npos);
}

TEST_F(SecretFileTest, WarnsWhenOthersMayReadIt) {
  const std::string path =
      Write("0123456789abcdef\n", kOwnerOnly | std::filesystem::perms::others_read);
  EXPECT_EQ(Read(path), "0123456789abcdef");
#ifdef _WIN32
  // Windows says who may read a file in its access list, not in these bits.
  EXPECT_EQ(err_.str(), "");
#else
  EXPECT_EQ(err_.str(),
            "zorvane-cli: warning: other users can read the file of --key-file; let only its "
            "owner read it (chmod 600)\n");
#endif
}

}  // namespace
}  // namespace zorvane
