// Finds the minutes of a run of days whose triad is the one looked for, on the fastest path the
// processor has. Internal to the search.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/internal/day_lanes.h"
#include "timecode/internal/hash_path.h"
#include "timecode/internal/match_target.h"
#include "timecode/timecode.h"

namespace zorvane {

// Bit i of the mask (i = hour * 60 + minute) stands for that minute of the day.
using DayMask = std::array<std::uint64_t, kWordsPerDay>;
static_assert(kLanesPerDay >= kMinutesPerDay && kLanesPerDay - kMinutesPerDay < 64);
static_assert(sizeof(DayMask) == kWordsPerDay * sizeof(std::uint64_t), "masks lie end to end");

// The steps of the path that a choice stands for on this processor.
const DayPath& PathOf(HashPath path);

// The minutes of the hours in the range; wrapping past midnight when the last comes first.
constexpr DayMask HourMask(int firstHour, int lastHour) {
  DayMask mask{};
  // Minutes [from, to) of the day, from hours clamped to the day's.
  const auto add = [&mask](int firstIn, int lastIn) {
    const int from = std::max(firstIn, 0) * 60;
    const int to = (std::min(lastIn, 23) + 1) * 60;
    for (int i = from; i < to; i = (i / 64 + 1) * 64) {
      const int end = std::min((i / 64 + 1) * 64, to);
      mask[static_cast<std::size_t>(i / 64)] |= (~std::uint64_t{0} >> (64 - (end - i))) << (i % 64);
    }
  };
  if (firstHour <= lastHour) {
    add(firstHour, lastHour);
  } else {
    add(0, lastHour);
    add(firstHour, 23);
  }
  return mask;
}

inline constexpr DayMask kWholeDay = HourMask(0, 23);

// The masks of a run of days, and for each which of its words hold any minute.
struct DayRun {
  std::array<DayMask, kMostDaysPerRun> masks;
  std::array<std::uint32_t, kMostDaysPerRun> words;
};

// Works out what depends on the key once, and on the year byte once per change; a search, or
// a worker of a search over many years, keeps one for all its days.
class DayMatcher {
 public:
  DayMatcher(const HashKey& key, HashPath path);
  DayMatcher(const DayMatcher&) = delete;  // its inputs point into itself
  DayMatcher& operator=(const DayMatcher&) = delete;

  // What the days to come are compared with.
  void SetTarget(const MatchTarget& target) { inputs_.target = target; }
  // The minutes of a day that may match; the whole day until it is set.
  void SetHours(const DayMask& hours) { hours_ = hours; }

  // Sets the masks of `run` from index `first` on to the matches of `days` days (first + days
  // at most kMostDaysPerRun) whose packed byte 2 runs up by one from firstDayByte, all with the
  // packed byte 3 yearByte, and says which of those indices hold any (bit i for index i).
  // Works out the year byte's part of the hash again when it differs from the last call's.
  std::uint32_t Find(std::uint8_t firstDayByte, std::uint8_t yearByte, int days, DayRun& run,
                     int first = 0);

 private:
  const DayPath& path_;
  DayInputs inputs_{};
  // Written whole before they are read: the key's at once, the year's at the first Find.
  alignas(64) KeyLanes lanes_;
  alignas(64) std::array<std::uint8_t, kTableLanes> yearRoundMix_;
  DayMask hours_ = kWholeDay;
  int yearRoundByte_ = -1;  // the year byte yearRoundMix_ holds, or none yet
};

}  // namespace zorvane
