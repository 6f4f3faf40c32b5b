#include "cli/command.h"

namespace zorvane {
namespace {

constexpr const Command* kCommands[] = {&kKeyCommand, &kCodeCommand, &kFindCommand};

}  // namespace

std::span<const Command* const> Commands() { return kCommands; }

}  // namespace zorvane
