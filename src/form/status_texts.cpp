#include "form/status_texts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "form/internal/ascii_text.h"
#include "key/secret_limit.h"
#include "timecode/calendar.h"

namespace zorvane {
namespace {

std::u16string Number(std::uint64_t n) { return Widen(std::to_string(n)); }

// "1 digit", "2 digits".
std::u16string Counted(std::uint64_t n, std::u16string_view one, std::u16string_view many) {
  return Number(n) + u" " + std::u16string(n == 1 ? one : many);
}

// A month as read: whole (or infinite), though perhaps far outside 1-12, so written without a
// decimal point whatever the locale, and with at most ten digits, so that the status line holds
// the widest.
std::u16string MonthNumber(double month) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.10g", month + 0.0);  // -0 as 0
  return Widen(text.data());
}

std::u16string SearchedText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  std::array<char, 16> yearText{};
  std::snprintf(yearText.data(), yearText.size(), "%04d", year);
  return Counted(minutes, u"minute", u"minutes") + u" in " + Widen(yearText.data()) + u", months " +
         MonthNumber(firstMonth) + u" to " + MonthNumber(lastMonth);
}

constexpr int kKeyDigits = 16;

}  // namespace

std::u16string FoundText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  return SearchedText(minutes, year, firstMonth, lastMonth);
}

std::u16string StoppedText(std::uint64_t minutes, int year, double firstMonth, double lastMonth) {
  return u"Stopped after " + SearchedText(minutes, year, firstMonth, lastMonth);
}

std::u16string KeyReadingText(const KeyTextReading& reading) {
  if (reading.Exact()) return {};
  if (reading.empty) return u"No hex key: every key byte is 0";
  std::u16string text =
      u"Hex key: " + Number(static_cast<std::uint64_t>(reading.digitsRead)) + u" of 16 digits read";
  if (const int missing = kKeyDigits - reading.digitsRead; missing > 0) {
    text += u", the other " + Number(static_cast<std::uint64_t>(missing)) +
            (missing == 1 ? u" counts as 0" : u" count as 0");
  }
  if (reading.pairsNotHex > 0) {
    text += u"; " +
            Counted(static_cast<std::uint64_t>(reading.pairsNotHex), u"pair is", u"pairs are") +
            u" not hexadecimal";
  }
  if (reading.restIgnored) text += u"; text after 16 characters is ignored";
  return text;
}

std::u16string SearchKeyNote(const KeyTextReading& reading) {
  if (reading.Exact()) return {};
  if (reading.empty) return u", under an empty key, every byte 0";
  if (reading.digitsRead == kKeyDigits) return u", under the key's first 16 characters";
  return u", under a key of " + Number(static_cast<std::uint64_t>(reading.digitsRead)) +
         u" of 16 digits";
}

std::u16string QuestionMarksText(std::size_t count) {
  if (count == 0) return {};
  return Counted(count, u"character", u"characters") + u" of the pass phrase " +
         (count == 1 ? u"counts as '?': phrases differing only in it give the same key"
                     : u"count as '?': phrases differing only in them give the same key");
}

std::u16string KeyTextRefusedText(Field keyField) {
  return (keyField == Field::PassPhrase ? u"Pass phrase" : u"Hex key") +
         std::u16string(u" not changed: the text was longer than ") + Widen(SecretLimitText());
}

std::u16string SpacedLetters(std::string_view letters) {
  std::u16string spaced;
  for (const char c : letters) {
    if (!spaced.empty()) spaced += u' ';
    spaced += static_cast<char16_t>(c);
  }
  return spaced;
}

std::u16string TriadRefusedText(const TriadFault& fault) {
  const std::u16string consonants = SpacedLetters(LettersAllowed(TriadPlace::First));
  const std::u16string vowels = SpacedLetters(LettersAllowed(TriadPlace::Middle));
  if (fault.wrongLength) {
    return u"A timecode is 3 letters: " + consonants + u" first and last, " + vowels +
           u" in the middle";
  }
  switch (fault.place) {
    case TriadPlace::First:
      return u"First letter not allowed: use a consonant, " + consonants;
    case TriadPlace::Middle:
      return u"Middle letter not allowed: use a vowel, " + vowels;
    case TriadPlace::Last:
      return u"Last letter not allowed: use a consonant, " + consonants;
  }
  return {};
}

std::u16string SearchRefusedText(SearchError error, std::u16string_view triadText) {
  switch (error) {
    case SearchError::InvalidTriad:
      return TriadRefusedText(FindTriadFault(triadText).value_or(TriadFault{true, {}}));
    case SearchError::InvalidYear:
      return u"Year not allowed: use a whole number from " +
             Number(static_cast<std::uint64_t>(kFirstYear)) + u" to " +
             Number(static_cast<std::uint64_t>(kLastYear));
    case SearchError::InvalidMonth:
      return u"Month not allowed: use whole numbers, such as 1 and 12";
  }
  return {};
}

std::vector<std::u16string> AllStatusTexts() {
  std::vector<std::u16string> texts = {
      std::u16string(kSearchingText),     std::u16string(kKeyLockedText),
      std::u16string(kNothingToSaveText), std::u16string(kNothingToPrintText),
      std::u16string(kSearchRunningText), std::u16string(kSavedText),
      std::u16string(kNotSavedText),      std::u16string(kPrintedText),
      std::u16string(kNotPrintedText),    KeyTextRefusedText(Field::PassPhrase),
      KeyTextRefusedText(Field::HexCode), QuestionMarksText(1),
      QuestionMarksText(kMaxSecretLength)};
  for (const SearchError error :
       {SearchError::InvalidTriad, SearchError::InvalidYear, SearchError::InvalidMonth}) {
    texts.push_back(SearchRefusedText(error, u"BAGS"));
  }
  for (const TriadPlace place : {TriadPlace::First, TriadPlace::Middle, TriadPlace::Last}) {
    texts.push_back(TriadRefusedText({false, place}));
  }
  // Every form the key's reading takes: exact, empty, short, with pairs not hexadecimal, with
  // text after the 16th character, and these at once.
  const KeyTextReading readings[] = {
      {true, 0, 0, false},  {false, 16, 0, false}, {false, 8, 0, false}, {false, 15, 1, false},
      {false, 0, 8, false}, {false, 16, 0, true},  {false, 15, 1, true}, {false, 0, 8, true}};
  constexpr double kWidestMonth = -std::numeric_limits<double>::max();
  for (const KeyTextReading& reading : readings) {
    if (!reading.Exact()) texts.push_back(KeyReadingText(reading));
    for (const std::uint64_t minutes : {std::uint64_t{1}, std::uint64_t{527040}}) {
      for (const auto& [first, last] :
           {std::pair{1.0, 12.0}, std::pair{kWidestMonth, kWidestMonth}}) {
        const std::u16string note = SearchKeyNote(reading);
        texts.push_back(FoundText(minutes, kLastYear, first, last) + note);
        texts.push_back(StoppedText(minutes, kLastYear, first, last) + note);
      }
    }
  }
  // Readings that differ only in what the search's note leaves out give the same texts.
  std::vector<std::u16string> once;
  for (std::u16string& text : texts) {
    if (std::find(once.begin(), once.end(), text) == once.end()) once.push_back(std::move(text));
  }
  return once;
}

}  // namespace zorvane
