#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/os.h"

namespace zorvane::os {
namespace {

// The words come from the process's own UTF-16 command line, whatever argv holds.
TEST(TakeArgumentsTest, AreTheProcessesOwnWords) {
  std::string fake = "fake";
  char* argv[] = {fake.data(), fake.data(), nullptr};
  const std::vector<std::string> all = testing::internal::GetArgvs();
  EXPECT_EQ(TakeArguments(2, argv), std::vector<std::string>(all.begin() + 1, all.end()));
  EXPECT_EQ(fake, "fake");
}

TEST(WholeCommandLineTest, StartsWithTheProgramsName) {
  const std::optional<std::u16string> line = WholeCommandLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_NE(line->find(u"zorvane_os_tests"), std::u16string::npos);
}

TEST(DisplayNamedTest, AlwaysOnWindows) { EXPECT_TRUE(DisplayNamed()); }

}  // namespace
}  // namespace zorvane::os
