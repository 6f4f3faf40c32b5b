// What find prints of sequences and batches, and code of the minutes of a span: the lines of
// combinations, the marks of a batch's queries, and runs of codes written a day at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cli/arguments.h"
#include "cli/output.h"
#include "timecode/calendar.h"
#include "timecode/timecode.h"

namespace zorvane {

// How find writes its combinations.
struct CombinationLayout {
  OutputFormat format;
  std::size_t columns;  // the most minutes a combination has: the longest query's triads
  bool batch;           // whether each result names the line of its query
};

// csv's header, "minute" or "minute1,minute2,...", after "line," in a batch; nothing in the
// other formats.
std::string CombinationHeader(const CombinationLayout& layout);

// What stands before each query's results in a batch: "# line N" in text and iso; nothing in
// csv and json, whose results name the line themselves.
void WriteQueryMark(OutputWriter& out, const CombinationLayout& layout, std::size_t line);

// A combination's line. Its minutes are date texts a tab apart in text
// ("2014/01/05   13:07\t2014/01/05   13:14"), ISO minutes a blank apart in iso, columns in
// csv and {"minutes":[...]} in json; a single minute is written as find writes one
// (WriteFoundMinute). A batch puts the line first: a column "line" in csv, a field in json;
// its csv rows keep `columns` minute columns, the later ones empty.
void WriteCombination(OutputWriter& out, const CombinationLayout& layout,
                      std::span<const CivilMinute> minutes, std::size_t line);

// --count's line: "COUNT", or "LINE,COUNT" in a batch.
void WriteCount(OutputWriter& out, bool batch, std::size_t line, std::uint64_t count);

// code's lines for a run of consecutive minutes of one day from `first` (a year 0-9999), as
// WriteCode writes a minute but in text "2014/01/05   13:07   LON", the date text first.
void WriteCodeRun(OutputWriter& out, OutputFormat format, const CivilMinute& first,
                  std::span<const Triad> triads);

}  // namespace zorvane
