// The hash's eight rounds as the day search splits them: which key byte and which packed byte
// each round mixes in, and how often each part of the work changes during a search.
#pragma once

namespace zorvane {

// The packed bytes of a minute, in their order.
enum class TimeByte { Minute, Hour, Day, Year };

inline constexpr int kRounds = 8;

// Round r mixes key byte r with packed byte r % 4: minute, hour, day byte, year byte, twice over.
constexpr TimeByte TimeByteOfRound(int round) { return static_cast<TimeByte>(round % 4); }

// Rounds 0 and 1 take the key and the minute of the day only: worked out once per key.
inline constexpr int kRoundsPerKey = 2;
// Round 2 takes the day byte; its y ^ key and the ror2 of its x are worked out once per key.
inline constexpr int kDayByteRound = 2;
// Round 3 takes the year byte, which changes twice a year; its y-side half is worked out again
// when it does.
inline constexpr int kYearByteRound = 3;
// Rounds 4 to 7 are worked out per day on every minute.
inline constexpr int kFirstRoundPerDay = 4;

static_assert(TimeByteOfRound(0) == TimeByte::Minute && TimeByteOfRound(1) == TimeByte::Hour,
              "the rounds worked out once per key depend on the minute of the day alone");
static_assert(TimeByteOfRound(kDayByteRound) == TimeByte::Day);
static_assert(TimeByteOfRound(kYearByteRound) == TimeByte::Year);
static_assert(kRoundsPerKey == kDayByteRound && kYearByteRound + 1 == kFirstRoundPerDay);

}  // namespace zorvane
