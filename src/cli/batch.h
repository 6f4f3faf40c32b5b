// find's batch: one query a line, from a file or standard input.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "timecode/sequence.h"

namespace zorvane {

struct BatchQuery {
  std::size_t line;  // counted from 1
  Sequence sequence;
};

struct Batch {
  std::vector<BatchQuery> queries;  // in the order of their lines
  // One message for each line that is no query, naming it by its number: "line 4 of the
  // batch: Invalid Triad: ...".
  std::vector<std::string> refusals;
};

// Reads the lines of `in` to its end: each a query whose words stand apart by blanks or tabs
// (ReadQuery), a line break CR LF or LF. A line with nothing but blanks, or whose first word
// starts with '#', is skipped. Throws CliError when the input cannot be read.
Batch ReadBatch(std::istream& in);

}  // namespace zorvane
