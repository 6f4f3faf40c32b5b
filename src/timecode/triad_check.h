// Why a text is not a triad: the rule ParseTriad applies, told place by place, so that every
// front end can say which place is wrong and which letters it allows.
#pragma once

#include <optional>
#include <string_view>

namespace zorvane {

// A triad's three places; the first and last take a consonant, the middle a vowel.
enum class TriadPlace { First, Middle, Last };

// What is wrong with a text that ParseTriad refuses: its length, or the first place whose
// character is not one of the letters that place allows.
struct TriadFault {
  bool wrongLength;  // not three characters; `place` then means nothing
  TriadPlace place;
};

// Nothing exactly when ParseTriad takes the text (already upper-cased, as the search takes it).
std::optional<TriadFault> FindTriadFault(std::u16string_view text);

// The distinct letters a place allows, in table order: "BCDFGHJKLMNPRTVWXZ" or "AEIOUY".
std::string_view LettersAllowed(TriadPlace place);

}  // namespace zorvane
