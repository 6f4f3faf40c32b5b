// zorvane-cli's usage: the whole of it for --help, and the short one that a run without words
// writes on standard error. Their synopses are made from the commands and the option table.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace zorvane {

// The width the usage's lines keep to.
inline constexpr std::size_t kUsageWidth = 86;

// "(--key HEX | --pass-phrase TEXT)", "[--format F | --count]": a group as a synopsis writes
// it, parenthesised when one of its alternatives must be given, bracketed when none need be;
// each option as `written` writes it.
std::string GroupSynopsis(const OptionGroup& group, std::string (*written)(Option) = Synopsis);

std::string Usage();
std::string ShortUsage();

}  // namespace zorvane
