#include "cli/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/cli_error.h"

namespace zorvane {

std::string FileOf(Option option) { return "the file of " + std::string(Name(option)); }

std::ifstream OpenInputFile(std::string_view path, Option option) {
  // As UTF-8 on every system: Windows would read a narrow name in its ANSI code page.
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) {
    throw CliError(FileOf(option) + " cannot be read: it is a folder");
  }
  errno = 0;
  std::ifstream file(name, std::ios::binary);
  if (!file.is_open()) {
    const int reason = errno;
    throw CliError(FileOf(option) + " cannot be read: " +
                   (reason != 0 ? std::strerror(reason) : "it could not be opened"));
  }
  return file;
}

}  // namespace zorvane
