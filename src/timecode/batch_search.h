// Many searches over one span under one key, with each minute's timecode worked out once for
// the run rather than once per query: a table of every triad's minutes for each plan of the
// span that the 128-year pattern does not repeat.
#pragma once

#include <cstdint>
#include <memory>

#include "key/key_bytes.h"
#include "timecode/sequence.h"
#include "timecode/span.h"

namespace zorvane {

class BatchSearch {
 public:
  // Works out nothing yet: each table is made when a query first needs it, and kept for the
  // rest of the run (2 MiB a year of the pattern).
  BatchSearch(const SearchSpan& span, const HashKey& key);
  ~BatchSearch();
  BatchSearch(const BatchSearch&) = delete;
  BatchSearch& operator=(const BatchSearch&) = delete;

  // Hands `found` what SearchSequence would for the same span, sequence and key.
  void Search(const Sequence& sequence, const CombinationsFound& found);

  // The number of combinations Search would hand over; for one triad on any weekday, read
  // from the tables without listing them.
  std::uint64_t Count(const Sequence& sequence);

 private:
  class Tables;
  std::unique_ptr<Tables> tables_;
};

}  // namespace zorvane
