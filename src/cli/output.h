// What zorvane-cli prints: its result lines in each format, written through a buffer that
// notices the first failed write.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "timecode/calendar.h"
#include "timecode/timecode.h"

namespace zorvane {

class OutputWriter {
 public:
  explicit OutputWriter(std::ostream& out);
  ~OutputWriter();  // writes out what is left, but reports nothing: call Flush() for that

  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  void Write(std::string_view text);
  // Appends `size` bytes, left as they are, for the caller to fill in before the next call,
  // and says where.
  char* Append(std::size_t size);
  // Throws CliError("the output could not be written: ...") at the first write that fails.
  void Flush();

 private:
  void WriteOut();

  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;  // not a string, whose growth would fill in every byte
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool failed_ = false;
};

// Writes `text` and flushes it; throws as OutputWriter::Flush() does.
void PrintText(std::ostream& out, std::string_view text);

// find's lines: "2014/01/05   13:07"; "2014-01-05T13:07"; CSV under the header "minute";
// {"minute":"2014-01-05T13:07"}.
std::string_view FindHeader(OutputFormat format);
void WriteFoundMinute(OutputWriter& out, OutputFormat format, const CivilMinute& minute);

// find's lines of one year's matches, written once for every year that has the same matches:
// in each format every line has the same length and its four year digits in the same place.
std::string FoundLines(OutputFormat format, std::span<const CivilMinute> matches);

// Writes lines from FoundLines with `year` (kFirstYear to kLastYear) as their year.
void WriteFoundLines(OutputWriter& out, OutputFormat format, std::string_view lines, int year);

// code's lines: "LON"; "2014-01-05T13:07 LON"; CSV under "minute,triad";
// {"minute":"2014-01-05T13:07","triad":"LON"}.
std::string_view CodeHeader(OutputFormat format);
void WriteCode(OutputWriter& out, OutputFormat format, const CivilMinute& minute,
               const Triad& triad);

}  // namespace zorvane
