#include "cli/query.h"

#include <algorithm>
#include <optional>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/triad_case.h"
#include "key/utf8.h"
#include "timecode/search.h"
#include "timecode/triad_check.h"

namespace zorvane {
namespace {

// The letters spaced out, as a person reads a list of them: "A E I O U Y".
std::string Spaced(std::string_view letters) {
  std::string text;
  for (const char c : letters) text.append(text.empty() ? "" : " ").push_back(c);
  return text;
}

std::optional<std::u16string> UpperCased(std::string_view text) {
  const std::optional<std::u16string> decoded = DecodeUtf8(text);
  if (!decoded) return std::nullopt;
  return UpperCaseTriadText(*decoded);
}

// The triad a word spells once upper-cased; three ASCII letters, as nearly every word of a
// batch is, without a text made for them.
std::optional<Triad> TriadOf(std::string_view word) {
  if (word.size() == 3 && std::all_of(word.begin(), word.end(), [](char c) { return c > 0; })) {
    char16_t upper[3];
    for (int i = 0; i < 3; ++i) {
      const char c = word[static_cast<std::size_t>(i)];
      upper[i] = static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return ParseTriad({upper, 3});
  }
  const std::optional<std::u16string> upper = UpperCased(word);
  return upper ? ParseTriad(*upper) : std::nullopt;
}

Gap ReadGap(std::string_view text, const std::string& named) {
  const std::size_t dots = text.find("..");
  const auto least = WholeNumber(text.substr(1, dots == std::string_view::npos ? dots : dots - 1));
  const auto most = dots == std::string_view::npos ? least : WholeNumber(text.substr(dots + 2));
  if (!least || !most) {
    throw CliError(named + " is not a gap written +N or +N..M, in minutes, as +7 or +5..10");
  }
  if (*least < 1 || *most > kLongestGap) {
    throw CliError(named + " is not a gap of 1 to " + std::to_string(kLongestGap) + " minutes");
  }
  if (*least > *most) {
    throw CliError(named + " runs backwards; write the shorter gap first, as +5..10");
  }
  return {*least, *most};
}

// "Invalid Triad: the first letter must be a consonant: B C D ...": what is wrong with a text
// that is no triad, `where` (" in the 2nd word after 'find'") after "Invalid Triad".
std::string TriadRefusal(std::string_view text, std::string_view where) {
  const std::optional<std::u16string> upper = UpperCased(text);
  const std::optional<TriadFault> fault =
      upper ? FindTriadFault(*upper) : TriadFault{true, TriadPlace::First};
  std::string message = "Invalid Triad" + std::string(where) + ": ";
  if (!fault || fault->wrongLength) {
    return message + "a triad is three letters, consonant, vowel, consonant";
  }
  const bool vowel = fault->place == TriadPlace::Middle;
  const char* place = fault->place == TriadPlace::First ? "first" : vowel ? "middle" : "last";
  return message + "the " + place + " letter must be a " + (vowel ? "vowel" : "consonant") + ": " +
         Spaced(LettersAllowed(fault->place));
}

}  // namespace

Sequence ReadQuery(std::span<const std::string_view> words, const WordName& name) {
  Sequence sequence{};
  Gap gap;                // before the next triad
  bool gapGiven = false;  // rather than the minute that two triads in a row stand apart
  bool anyTriad = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word.starts_with('+')) {
      if (!anyTriad || gapGiven || i + 1 == words.size()) {
        throw CliError(name(i) + " is a gap, which stands between two triads");
      }
      gap = ReadGap(word, name(i));
      gapGiven = true;
      continue;
    }
    const std::optional<Triad> triad = TriadOf(word);
    if (!triad) throw CliError(TriadRefusal(word, words.size() > 1 ? " in " + name(i) : ""));
    if (!anyTriad) {
      sequence.first = *triad;
      anyTriad = true;
    } else {
      sequence.next.push_back({gap, *triad});
    }
    gap = Gap{};
    gapGiven = false;
  }
  return sequence;
}

}  // namespace zorvane
