// What the search compares each minute's final hash state with: the triad looked for, turned
// once into the state bytes that spell it, in the forms the paths test them in.
#pragma once

#include <cstdint>

#include "timecode/timecode.h"

namespace zorvane {

// What a final hash state must be for the triad looked for: x one of four bytes (the first
// letter's slots combined with the vowel's), bits 6-2 of y one of the third letter's two slots.
// A letter with one slot fills both of its places with it.
//
// The same sets as the vector paths test them without a compare per member. The four bytes of
// x are an affine subspace (a first byte plus any of the two slot differences), so one linear
// map over GF(2) sends exactly them to one byte: x matches when firstMap(x) == firstImage.
// firstMap is written as GFNI's affine instructions take a matrix: byte 7 - i holds the input
// bits whose parity is output bit i. thirdSlots has bit i set when ror2(y) with low six bits i
// spells the third letter (bit 5 stands for y's bit 7, which is not read).
struct MatchTarget {
  std::uint8_t first[4];
  std::uint8_t third[2];
  std::uint64_t firstMap;
  std::uint8_t firstImage;
  std::uint64_t thirdSlots;
};

// The target of a triad whose letters come from the tables.
MatchTarget TargetOf(const Triad& triad);

// The matrix of GFNI's affine instruction for the linear map of a byte that sends bit j to
// column[j].
constexpr std::uint64_t AffineMatrix(const std::uint8_t (&column)[8]) {
  std::uint64_t matrix = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t row = 0;
    for (int j = 0; j < 8; ++j) row |= std::uint64_t{(column[j] >> i) & 1u} << j;
    matrix |= row << (8 * (7 - i));
  }
  return matrix;
}

}  // namespace zorvane
