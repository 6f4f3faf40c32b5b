#include "timecode/internal/match_target.h"

#include <gtest/gtest.h>

#include <bit>
#include <string_view>

#include "timecode/internal/letter_bits.h"

namespace zorvane {
namespace {

// What GFNI's affine instruction makes of a byte, bit by bit.
std::uint8_t Affine(std::uint64_t matrix, std::uint8_t x) {
  std::uint8_t out = 0;
  for (int i = 0; i < 8; ++i) {
    const auto row = static_cast<std::uint8_t>(matrix >> (8 * (7 - i)));
    out |= static_cast<std::uint8_t>((std::popcount(static_cast<unsigned>(row & x)) & 1) << i);
  }
  return out;
}

std::uint8_t RotateRight2(std::uint8_t v) { return static_cast<std::uint8_t>(v >> 2 | v << 6); }

// The vector paths' forms of every triad's target accept exactly the states the compared form
// does, state byte by state byte.
TEST(MatchTargetTest, EveryFormAcceptsTheSameStates) {
  constexpr std::string_view kConsonants = "BCDFGHJKLMNPRTVWXZ";
  constexpr std::string_view kVowels = "AEIOUY";
  for (const char first : kConsonants) {
    for (const char vowel : kVowels) {
      for (const char third : kConsonants) {
        const MatchTarget t = TargetOf({first, vowel, third});
        for (int v = 0; v < 256; ++v) {
          const auto x = static_cast<std::uint8_t>(v);
          const bool firstTwo =
              x == t.first[0] || x == t.first[1] || x == t.first[2] || x == t.first[3];
          ASSERT_EQ(Affine(t.firstMap, x) == t.firstImage, firstTwo)
              << first << vowel << third << " x " << v;
          const auto letter = static_cast<std::uint8_t>(x & kThirdLetterBits);
          const bool thirdOne = letter == t.third[0] || letter == t.third[1];
          ASSERT_EQ((t.thirdSlots >> (RotateRight2(x) & 63) & 1) != 0, thirdOne)
              << first << vowel << third << " y " << v;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorvane
