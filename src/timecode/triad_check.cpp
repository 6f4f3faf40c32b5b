#include "timecode/triad_check.h"

#include "timecode/timecode.h"

namespace zorvane {
namespace {

// The tables repeat letters after their first pass through them.
constexpr std::string_view kConsonants = ConsonantTable.substr(0, 18);
constexpr std::string_view kVowels = VowelTable.substr(0, 6);

static_assert(ConsonantTable.find_first_not_of(kConsonants) == std::string_view::npos &&
                  VowelTable.find_first_not_of(kVowels) == std::string_view::npos,
              "every letter of a table is among its distinct ones");

}  // namespace

std::optional<TriadFault> FindTriadFault(std::u16string_view text) {
  if (text.size() != 3) return TriadFault{true, TriadPlace::First};
  for (const TriadPlace place : {TriadPlace::First, TriadPlace::Middle, TriadPlace::Last}) {
    const char16_t c = text[static_cast<std::size_t>(place)];
    const std::string_view letters = LettersAllowed(place);
    if (c >= 0x80 || letters.find(static_cast<char>(c)) == std::string_view::npos) {
      return TriadFault{false, place};
    }
  }
  return std::nullopt;
}

std::string_view LettersAllowed(TriadPlace place) {
  return place == TriadPlace::Middle ? kVowels : kConsonants;
}

}  // namespace zorvane
