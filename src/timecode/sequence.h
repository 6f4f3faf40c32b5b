// Sequences of timecodes: several triads stamped a known number of minutes apart, and the
// combinations of minutes of a span that carry them. Two triads and the gap between them
// nearly always name a single minute of a year, where one triad names hundreds.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/search.h"
#include "timecode/span.h"
#include "timecode/timecode.h"

namespace zorvane {

// The most minutes a gap may span: a leap year's.
inline constexpr int kLongestGap = 527040;

// A triad's minute comes from `least` to `most` minutes after the one before it, both
// included; 1 <= least <= most <= kLongestGap.
struct Gap {
  int least = 1;
  int most = 1;
  friend bool operator==(const Gap&, const Gap&) = default;
};

struct SequenceStep {
  Gap gap;
  Triad triad;
  friend bool operator==(const SequenceStep&, const SequenceStep&) = default;
};

// A first triad and the triads after it, each with its gap from the one before.
struct Sequence {
  Triad first;
  std::vector<SequenceStep> next;

  std::size_t size() const { return 1 + next.size(); }
  friend bool operator==(const Sequence&, const Sequence&) = default;
};

// Minutes of the program's calendar counted from 0000-01-01 00:00, so that a gap is a
// difference, across midnight, month ends and year ends (29 February in every year divisible
// by 4). For any year of 0 or more, beyond the years a search covers too.
std::int64_t MinuteNumber(const CivilMinute& minute);
CivilMinute MinuteOfNumber(std::int64_t number);

// The minute after a calendar minute.
CivilMinute NextMinute(CivilMinute minute);

// A year's combinations, all of them with their first minute in that year and in time order
// (by the first minute, then by the later ones): `minutes` holds each combination's minutes,
// one for each triad of the sequence, one combination after the other.
using CombinationsFound = std::function<void(int year, std::span<const CivilMinute> minutes)>;

// Every combination of minutes, one for each triad of the sequence, whose minutes all lie in
// the span, each with its triad's timecode, and each the gap's minutes after the one before:
// handed to `found` once for each year of the span, in time order. Years 128 apart share the
// search's work, as they share their timecodes.
void SearchSequence(const SearchSpan& span, const Sequence& sequence, const HashKey& key,
                    const CombinationsFound& found, const SearchOptions& options = {});

}  // namespace zorvane
