#include "form/dialogs.h"

#include <array>
#include <cstdio>

#include "form/internal/ascii_text.h"
#include "form/status_texts.h"
#include "key/utf8.h"
#include "timecode/triad_check.h"
#include "version.h"

namespace zorvane {
namespace {

// The lines of a multi-line text, each without its CR LF.
std::vector<std::u16string> LinesOf(std::u16string_view text) {
  std::vector<std::u16string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(u"\r\n");
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 2);
  }
  return lines;
}

// "2016/02/01   13:07" as a spreadsheet reads a date and time: "2016-02-01 13:07".
std::u16string CsvMinute(std::u16string_view line) {
  std::u16string minute;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == u'/') {
      minute += u'-';
    } else if (line[i] == u' ') {
      if (!minute.ends_with(u' ')) minute += u' ';
    } else {
      minute += line[i];
    }
  }
  return minute;
}

std::u16string SummaryText(const SearchSummary& search) {
  return search.completed
             ? FoundText(search.minutes, search.year, search.firstMonth, search.lastMonth)
             : StoppedText(search.minutes, search.year, search.firstMonth, search.lastMonth);
}

}  // namespace

std::string SavedLines(std::u16string_view resultsText) { return EncodeUtf8(resultsText); }

std::string SavedCsv(std::u16string_view resultsText) {
  std::u16string csv = u"minute\r\n";
  for (const std::u16string& line : LinesOf(resultsText)) csv += CsvMinute(line) + u"\r\n";
  return EncodeUtf8(csv);
}

SaveOffer SaveOfferFor(const SearchSummary& search, std::u16string_view resultsText) {
  std::array<char, 8> year{};
  std::snprintf(year.data(), year.size(), "%04d", search.year);
  return {u"Save Results As",
          u"timecode-" + search.triad + u"-" + Widen(year.data()),
          {{u"Lines as shown (*.txt)", u"txt", SavedLines(resultsText)},
           {u"CSV, one minute column (*.csv)", u"csv", SavedCsv(resultsText)}}};
}

PrintJob PrintJobFor(const SearchSummary& search, std::u16string_view resultsText) {
  return {u"Zorvane: timecode " + search.triad,
          {u"Dates for timecode " + search.triad, SummaryText(search)},
          LinesOf(resultsText)};
}

MessageText TimecodeLettersMessage() {
  return {
      u"Timecode Letters",
      {u"A timecode is three letters: a consonant, a vowel and a consonant.",
       u"First and last letter, the consonants: " +
           SpacedLetters(LettersAllowed(TriadPlace::First)) + u".",
       u"Middle letter, the vowels: " + SpacedLetters(LettersAllowed(TriadPlace::Middle)) + u".",
       u"Each minute of the calendar has a timecode, made from its date and time and your key: "
       u"the minute's numbers are mixed with the key's bytes, round after round, and the "
       u"result picks the three letters. Without the key nobody can tell which minutes a "
       u"timecode stands for; with it, Zorvane tries every minute of the months you choose "
       u"and lists each one whose timecode is yours.",
       u"There are only 1,944 timecodes, so each stands for many minutes of a year: the "
       u"list names all of them."}};
}

MessageText AboutMessage() {
  return {u"About Zorvane",
          {u"Zorvane " + Widen(kVersion), u"Finds the dates a timecode may stand for.",
           Widen(kCopyright) + u"\n" + Widen(kLicence),
           u"Your key never leaves this computer: Zorvane uses no network, keeps no settings, "
           u"and writes a file only when you save one."}};
}

}  // namespace zorvane
