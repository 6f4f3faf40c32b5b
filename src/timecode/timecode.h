// The timecode of one calendar minute: the minute packed into four bytes and mixed with the
// eight key bytes into a triad, consonant, vowel, consonant.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "key/key_bytes.h"
#include "timecode/calendar.h"

namespace zorvane {

// A triad's letters are drawn from these, indexed by bits of the final hash state; letters with
// two slots come up twice as often.
inline constexpr std::string_view ConsonantTable = "BCDFGHJKLMNPRTVWXZBCDFGHJLMNPRTW";
inline constexpr std::string_view VowelTable = "AEIOUYAE";

// Minute, hour, (month mod 8) * 32 + day, (year mod 128) * 2 + month div 8.
using TimeBytes = std::array<std::uint8_t, 4>;

// Years this far apart pack alike and share the leap rule, so they share every timecode.
inline constexpr int kYearsPerPattern = 128;

using Triad = std::array<char, 3>;

// The four bytes of a minute; for whole years of 0 or more and months 1-12.
TimeBytes PackMinute(const CivilMinute& m);

// The triad of the packed minute under the key.
Triad ComputeTriad(const TimeBytes& time, const HashKey& key);

// The triad's three letters as a text.
std::string ToString(const Triad& triad);

}  // namespace zorvane
