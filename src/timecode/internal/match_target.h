// What the search compares each minute's final hash state with: the triad looked for, turned
// once into the state bytes that spell it.
#pragma once

#include <cstdint>

#include "timecode/timecode.h"

namespace zorvane {

// What a final hash state must be for the triad looked for: x one of four bytes (the first
// letter's slots combined with the vowel's), bits 6-2 of y one of the third letter's two slots.
// A letter with one slot fills both of its places with it.
struct MatchTarget {
  std::uint8_t first[4];
  std::uint8_t third[2];
};

// The target of a triad whose letters come from the tables.
MatchTarget TargetOf(const Triad& triad);

}  // namespace zorvane
