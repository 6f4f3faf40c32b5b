// Every hash path available here gives the same day masks for any key, run of packed day bytes,
// year byte, hours and triad, and those masks hold exactly the minutes of those hours whose
// triad, worked out one by one, is the one looked for.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "timecode/internal/day_matcher.h"
#include "timecode/internal/match_target.h"
#include "timecode/search.h"

namespace {

using namespace zorvane;

// One of the 1944 triads the tables spell.
Triad TriadOf(unsigned index) {
  constexpr std::string_view kConsonants = "BCDFGHJKLMNPRTVWXZ";
  constexpr std::string_view kVowels = "AEIOUY";
  index %= 18 * 6 * 18;
  return {kConsonants[index % 18], kVowels[index / 18 % 6], kConsonants[index / 108]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 14) return 0;
  HashKey key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = data[i];
  const std::uint8_t firstDayByte = data[8], yearByte = data[9];
  const Triad triad = TriadOf(data[10] | data[11] << 8);
  const int days = std::min(1 + data[12] % kMostDaysPerRun, 256 - firstDayByte);
  const int firstHour = data[13] % 24, lastHour = data[13] / 24 % 24;
  const MatchTarget target = TargetOf(triad);
  const DayMask hours = HourMask(firstHour, lastHour);

  DayRun expected{};
  for (int d = 0; d < days; ++d) {
    for (int i = 0; i < kMinutesPerDay; ++i) {
      const int hour = i / 60;
      const bool inHours = firstHour <= lastHour ? hour >= firstHour && hour <= lastHour
                                                 : hour >= firstHour || hour <= lastHour;
      const TimeBytes time = {static_cast<std::uint8_t>(i % 60), static_cast<std::uint8_t>(hour),
                              static_cast<std::uint8_t>(firstDayByte + d), yearByte};
      if (inHours && ComputeTriad(time, key) == triad) {
        expected.masks[d][i / 64] |= std::uint64_t{1} << (i % 64);
        expected.words[d] |= 1u << (i / 64);
      }
    }
  }
  for (const HashPath path : kEveryHashPath) {
    if (!HashPathAvailable(path)) continue;
    DayMatcher matcher(key, path);
    matcher.SetTarget(target);
    matcher.SetHours(hours);
    DayRun run{};
    // Twice with the year byte changed between, as a search crossing August does.
    matcher.Find(firstDayByte, static_cast<std::uint8_t>(yearByte ^ 1), days, run);
    matcher.Find(firstDayByte, yearByte, days, run);
    for (int d = 0; d < days; ++d) {
      if (run.masks[d] != expected.masks[d] || run.words[d] != expected.words[d]) std::abort();
    }
  }
  return 0;
}
