#include "os/os.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace zorvane::os {
namespace {

TEST(UsableProcessorsTest, AtLeastOneAndNoMoreThanTheMachineHas) {
  const unsigned usable = UsableProcessors();
  EXPECT_GE(usable, 1u);
  if (std::thread::hardware_concurrency() != 0) {
    EXPECT_LE(usable, std::thread::hardware_concurrency());
  }
}

TEST(LocalTimeTest, IsTheClocksMinuteInTheCalendarsRanges) {
  const std::time_t before = std::time(nullptr);
  const LocalTime now = LocalTimeNow();
  const std::time_t after = std::time(nullptr);
  // The same minute as the C library's local time, unless the minute turned in between.
  const std::tm local = *std::localtime(&before);
  if (before / 60 == after / 60) {
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    EXPECT_EQ(now.day, local.tm_mday);
    EXPECT_EQ(now.hour, local.tm_hour);
    EXPECT_EQ(now.minute, local.tm_min);
  }
  EXPECT_GE(now.year, 2024);
}

TEST(ClosedPipeTest, IsTheBrokenPipeErrorOnly) {
  EXPECT_TRUE(IsClosedPipe(EPIPE));
  for (const int error : {0, ENOSPC, EIO, EBADF}) EXPECT_FALSE(IsClosedPipe(error)) << error;
}

TEST(ReadableByOthersTest, AsksTheFilesPermissions) {
  namespace fs = std::filesystem;
  const fs::path file =
      fs::temp_directory_path() / ("zorvane-readable-" + std::to_string(std::random_device()()));
  std::ofstream(file) << "secret\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(ReadableByOthers(file.string()));
  fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
#ifdef _WIN32
  EXPECT_FALSE(ReadableByOthers(file.string()));  // its access list says, not these bits
#else
  EXPECT_TRUE(ReadableByOthers(file.string()));
#endif
  fs::remove(file);
  EXPECT_FALSE(ReadableByOthers(file.string()));
}

}  // namespace
}  // namespace zorvane::os
