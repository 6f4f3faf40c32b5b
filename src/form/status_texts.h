// Every text the status line shows: what a search found, how the key will be read, why a text
// or a search was refused, and what a menu item did. None repeats a character of a key field.
// AllStatusTexts lists each with its widest values, so that every binding's tests can show that
// its status line holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/fields.h"
#include "form/search_fields.h"
#include "key/key_bytes.h"
#include "timecode/triad_check.h"

namespace zorvane {

// What a search found, or how far it came, in which year and months.
std::u16string FoundText(std::uint64_t minutes, int year, double firstMonth, double lastMonth);
std::u16string StoppedText(std::uint64_t minutes, int year, double firstMonth, double lastMonth);
inline constexpr std::u16string_view kSearchingText = u"Searching...";

// How the hex key is read when its text is not exactly 16 digits (perhaps with a line break
// after them): "Hex key: 8 of 16 digits read, the other 8 count as 0". Empty for an exact key.
std::u16string KeyReadingText(const KeyTextReading& reading);

// What a search's status adds for a key read that way: ", under a key of 8 of 16 digits".
// Empty for an exact key.
std::u16string SearchKeyNote(const KeyTextReading& reading);

// Says that `count` characters of the pass phrase count as '?', so that phrases differing only
// in them give one key. Empty for none.
std::u16string QuestionMarksText(std::size_t count);

// Says why a pasted key text did not take, without repeating any of it.
std::u16string KeyTextRefusedText(Field keyField);

// Says that the key fields, locked at the first Search, keep their texts, and the way out.
inline constexpr std::u16string_view kKeyLockedText =
    u"The key is locked after the first Search; File, New Window opens a window for another key";

// Says which place of a refused triad is wrong and which letters it takes, or for a text of the
// wrong length the whole rule.
std::u16string TriadRefusedText(const TriadFault& fault);

// Says why a search did not run, beside the error that Results shows; `triadText` is the triad
// as the search read it.
std::u16string SearchRefusedText(SearchError error, std::u16string_view triadText);

// What Save and Print say when there is nothing to give them, or a search runs, and how they
// ended.
inline constexpr std::u16string_view kNothingToSaveText = u"Nothing to save yet: search first";
inline constexpr std::u16string_view kNothingToPrintText = u"Nothing to print yet: search first";
inline constexpr std::u16string_view kSearchRunningText =
    u"A search is running: wait for its end, or press Stop";
inline constexpr std::u16string_view kSavedText = u"Results saved";
inline constexpr std::u16string_view kNotSavedText =
    u"Results not saved: the file could not be written";
inline constexpr std::u16string_view kPrintedText = u"Results sent to the printer";
inline constexpr std::u16string_view kNotPrintedText = u"Results not printed: the printer failed";

// A table's letters as a reader hears them best: "B C D F ...".
std::u16string SpacedLetters(std::string_view letters);

// Every status text, each form with the values that make it longest.
std::vector<std::u16string> AllStatusTexts();

}  // namespace zorvane
