#include "timecode/internal/match_target.h"

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#include "timecode/internal/letter_bits.h"

namespace zorvane {
namespace {

// The linear map whose kernel is spanned by `a` and `b`, which share no bit: each is taken
// away from a byte that holds its highest bit, which no other byte of the span then holds.
std::uint8_t Reduce(std::uint8_t v, std::uint8_t a, std::uint8_t b) {
  for (const std::uint8_t d : {a, b}) {
    if (d != 0 && (v & (0x80 >> std::countl_zero(d))) != 0) v ^= d;
  }
  return v;
}

}  // namespace

MatchTarget TargetOf(const Triad& triad) {
  // The one or two slots of a letter in its table.
  const auto slots = [](std::string_view table, char letter) {
    std::array<std::uint8_t, 2> found{};
    int count = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] == letter) found[count++ == 0 ? 0 : 1] = static_cast<std::uint8_t>(i);
    }
    if (count == 1) found[1] = found[0];
    return found;
  };
  const auto first = slots(ConsonantTable, triad[0]);
  const auto vowel = slots(VowelTable, triad[1]);
  const auto third = slots(ConsonantTable, triad[2]);
  MatchTarget target{};
  for (int i = 0; i < 4; ++i) {
    target.first[i] = static_cast<std::uint8_t>(first[i & 1] | vowel[i >> 1] << kVowelShift);
  }
  for (int i = 0; i < 2; ++i) {
    target.third[i] = static_cast<std::uint8_t>(third[i] << kThirdLetterShift);
  }

  const auto letterStep = static_cast<std::uint8_t>(first[0] ^ first[1]);
  const auto vowelStep = static_cast<std::uint8_t>((vowel[0] ^ vowel[1]) << kVowelShift);
  std::uint8_t column[8];
  for (int j = 0; j < 8; ++j) {
    column[j] = Reduce(static_cast<std::uint8_t>(1u << j), letterStep, vowelStep);
  }
  target.firstMap = AffineMatrix(column);
  target.firstImage = Reduce(target.first[0], letterStep, vowelStep);
  for (const std::uint8_t slot : third) {
    target.thirdSlots |= (std::uint64_t{1} << slot) | (std::uint64_t{1} << (slot + 32));
  }
  return target;
}

}  // namespace zorvane
