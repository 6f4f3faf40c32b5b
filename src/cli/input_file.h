// A file that zorvane-cli reads by name: the secret of --key-file and --pass-phrase-file, the
// queries of --batch. A message names the file by its option, never by the name typed.
#pragma once

#include <fstream>
#include <string_view>

#include "cli/options.h"

namespace zorvane {

// The file at `path` (UTF-8) opened for reading its bytes as they are; throws CliError ("the
// file of --batch cannot be read: ...") when it cannot be.
std::ifstream OpenInputFile(std::string_view path, Option option);

// "the file of --batch"
std::string FileOf(Option option);

}  // namespace zorvane
