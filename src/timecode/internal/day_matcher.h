// Finds the minutes of one day whose triad is the one looked for, on the fastest path the
// processor has. Internal to the search.
#pragma once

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
using DayMask = std::array<std::uint64_t, kLanesPerDay / 64>;
static_assert(kLanesPerDay >= kMinutesPerDay && kLanesPerDay - kMinutesPerDay < 64);

class DayMatcher {
 public:
  DayMatcher(const HashKey& key, HashPath path);
  DayMatcher(const DayMatcher&) = delete;  // its inputs point into itself
  DayMatcher& operator=(const DayMatcher&) = delete;

  // Sets `mask` to the matches of the day whose packed bytes 2 and 3 are given. Works out the
  // year byte's part of the hash again when it differs from the last call's.
  void Find(std::uint8_t dayByte, std::uint8_t yearByte, const MatchTarget& target, DayMask& mask);

 private:
  using Lanes = std::array<std::uint8_t, kLanesPerDay>;

  FindDayFunction find_;
  DayInputs inputs_{};
  alignas(64) Lanes afterKeyRounds_{};  // x after the rounds worked out per key
  alignas(64) Lanes dayRoundInput_{};
  alignas(64) Lanes dayRoundCarry_{};
  alignas(64) Lanes yearRoundMix_{};
  int yearRoundByte_ = -1;  // the year byte yearRoundMix_ holds, or none yet
};

}  // namespace zorvane
