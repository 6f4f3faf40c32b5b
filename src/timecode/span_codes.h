// The timecode of every minute of a span, in time order, as whoever stamps needs the codes of
// the coming hours or days: worked out a whole day at a time.
#pragma once

#include <functional>
#include <span>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/span.h"
#include "timecode/timecode.h"

namespace zorvane {

// A run of consecutive minutes of one day, from `first` on, and the triad of each.
using CodesFound = std::function<void(const CivilMinute& first, std::span<const Triad> triads)>;

// Hands `found` the triads of the span's minutes in time order, a run at a time.
void CodesOfSpan(const SearchSpan& span, const HashKey& key, const CodesFound& found);

}  // namespace zorvane
