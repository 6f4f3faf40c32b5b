#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "os/os.h"

namespace zorvane::os {
namespace {

TEST(TakeArgumentsTest, GivesTheWordsAndWipesThem) {
  std::vector<std::string> storage = {"zorvane-cli", "find", "--pass-phrase",
                                      "my phrase",   "",     "caf\xc3\xa9"};
  std::vector<char*> argv;
  for (std::string& word : storage) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::vector<std::string> words =
      TakeArguments(static_cast<int>(storage.size()), argv.data());
  EXPECT_EQ(words,
            (std::vector<std::string>{"find", "--pass-phrase", "my phrase", "", "caf\xc3\xa9"}));
  EXPECT_STREQ(argv[0], "zorvane-cli");
  for (std::size_t i = 1; i < storage.size(); ++i) {
    EXPECT_EQ(storage[i], std::string(storage[i].size(), '\0')) << i;
  }
  EXPECT_EQ(WholeCommandLine(), std::nullopt);
}

TEST(DisplayNamedTest, FollowsTheEnvironment) {
  const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : names) {
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  EXPECT_FALSE(DisplayNamed());
  for (const char* name : names) {
    setenv(name, "", 1);
    EXPECT_FALSE(DisplayNamed()) << name << " empty";
    setenv(name, ":0", 1);
    EXPECT_TRUE(DisplayNamed()) << name;
    unsetenv(name);
  }
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
}  // namespace zorvane::os
