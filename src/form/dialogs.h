// What the menu's dialogs show and what Save writes and Print prints: plain values made by pure
// functions from the last search and the Results text, which each binding hands to its
// toolkit's dialogs. None holds the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The search whose lines Results shows, as its status line told it.
struct SearchSummary {
  std::u16string triad;
  int year = 0;
  double firstMonth = 1;
  double lastMonth = 12;
  std::uint64_t minutes = 0;
  bool completed = true;  // else stopped
};

// One way to save the lines: the file dialog's filter, the file name's extension and the bytes
// the file gets.
struct SaveFormat {
  std::u16string filter;     // "Lines as shown (*.txt)"
  std::u16string extension;  // "txt"
  std::string bytes;
};

struct SaveOffer {
  std::u16string title;     // of the dialog
  std::u16string fileName;  // suggested, without its extension
  std::vector<SaveFormat> formats;
};

// Results' lines exactly as shown, each ended by CR LF, in UTF-8.
std::string SavedLines(std::u16string_view resultsText);

// Results' lines as CSV of one column, `minute`: "2016-02-01 13:07", CR LF after each row.
std::string SavedCsv(std::u16string_view resultsText);

// The formats Save offers, the lines as shown first.
SaveOffer SaveOfferFor(const SearchSummary& search, std::u16string_view resultsText);

// What Print prints: a heading of the timecode, the year, the months and the count, then the
// lines; the title names the job in the printer's queue.
struct PrintJob {
  std::u16string title;
  std::vector<std::u16string> heading;
  std::vector<std::u16string> lines;
};

PrintJob PrintJobFor(const SearchSummary& search, std::u16string_view resultsText);

// A message a Help item shows, with an OK button: its title and its paragraphs, between which a
// binding leaves an empty line.
struct MessageText {
  std::u16string title;
  std::vector<std::u16string> paragraphs;
};

// The letters a timecode takes and how one is made, in plain words.
MessageText TimecodeLettersMessage();
// The program, its version, licence, and that the key never leaves the computer.
MessageText AboutMessage();

}  // namespace zorvane
