#include "timecode/internal/match_target.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "timecode/internal/letter_bits.h"

namespace zorvane {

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
  return target;
}

}  // namespace zorvane
