// The day matcher's vector loops, shared by every vector path: the hash's first two rounds once
// per key, the year byte's half of the fourth once per year byte, and rounds 2 to 7 on many
// minutes of a run of days at once. Each path's file instantiates them under that path's
// compiler flags, so this header stays free of anything that could be compiled differently
// elsewhere.
#pragma once

#include <cstdint>

#include "timecode/internal/hash_rounds.h"
#include "timecode/internal/letter_bits.h"
#include "timecode/internal/match_target.h"
#include "timecode/internal/round_schedule.h"

namespace zorvane {

// The minutes of a day padded to a whole number of 64-lane vectors; the pad lanes never match.
inline constexpr int kLanesPerDay = 23 * 64;
inline constexpr int kWordsPerDay = kLanesPerDay / 64;
// The per-lane tables go on for two vectors past the last lane with the next day's first
// lanes, which the day loop works out ahead while it finishes a day.
inline constexpr int kTableLanes = kLanesPerDay + 2 * 64;
// A run of days that share their year byte: at most a month.
inline constexpr int kMostDaysPerRun = 31;

// What the rounds worked out per key leave for the rounds worked out per day, lane by lane.
// Round r sets x' = rol3((y ^ key[r]) + time) + ror2(x).
struct KeyLanes {
  // y ^ key of the day byte's round; past the day, plus one for the next day's byte.
  alignas(64) std::uint8_t dayRoundInput[kTableLanes];
  alignas(64) std::uint8_t dayRoundCarry[kTableLanes];   // ror2(x) of the day byte's round
  alignas(64) std::uint8_t yearRoundInput[kTableLanes];  // y ^ key of the year byte's round
};

// A run of days' search: per-lane tables (kTableLanes entries each) and what stays the same
// all the run. Day d of the run has the day byte firstDayByte + d.
struct DayInputs {
  const std::uint8_t* minute;
  const std::uint8_t* hour;
  const std::uint8_t* dayRoundInput;
  const std::uint8_t* dayRoundCarry;
  const std::uint8_t* yearRoundMix;  // rol3((y ^ key) + yearByte) of the year byte's round
  const std::uint64_t* hours;        // kWordsPerDay words: the lanes that may match
  std::uint8_t key[8];
  std::uint8_t firstDayByte;  // (month mod 8) * 32 + day
  std::uint8_t yearByte;      // (year mod 128) * 2 + month div 8
  MatchTarget target;
};

// Works out all kTableLanes of `lanes` for the key; the minute and hour tables hold each
// lane's time bytes.
using PrepareKeyFunction = void (*)(const std::uint8_t* key, const std::uint8_t* minute,
                                    const std::uint8_t* hour, KeyLanes& lanes);
// Works out the year byte's round for all kTableLanes lanes into `yearRoundMix`.
using PrepareYearFunction = void (*)(const KeyLanes& lanes, std::uint8_t yearByte,
                                     std::uint8_t* yearRoundMix);
// Writes `days` day masks of kWordsPerDay words each (bit i of word w stands for lane
// 64 * w + i), only lanes that `hours` holds set, and words[d] with bit w set when word w of
// day d's mask holds any.
using FindDaysFunction = void (*)(const DayInputs& in, int days, std::uint64_t* masks,
                                  std::uint32_t* words);

// The three steps of one hash path.
struct DayPath {
  PrepareKeyFunction prepareKey;
  PrepareYearFunction prepareYear;
  FindDaysFunction findDays;
};

extern const DayPath kVectorPath;
extern const DayPath kAvx2Path;
extern const DayPath kAvx2GfniPath;
extern const DayPath kAvx512Path;
extern const DayPath kAvx512GfniPath;

#if defined(__GNUC__)
#define ZORVANE_LANE_INLINE inline __attribute__((always_inline))

// std::bit_cast, which the libc++ of some WebAssembly toolchains lacks.
template <class To, class From>
ZORVANE_LANE_INLINE To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

// The matrix of GFNI's affine instruction that rotates each byte left by `left` bits.
constexpr std::uint64_t RotateLeftMatrix(int left) {
  std::uint8_t column[8] = {};
  for (int j = 0; j < 8; ++j) column[j] = static_cast<std::uint8_t>(1u << ((j + left) & 7));
  return AffineMatrix(column);
}

// Each byte rotated left by `Left` bits, with 16-bit shifts since bytes have none.
template <int Left, class Bytes>
ZORVANE_LANE_INLINE Bytes RotateByShifts(Bytes v) {
  typedef std::uint16_t Words __attribute__((vector_size(sizeof(Bytes))));
  constexpr auto kHigh = static_cast<std::uint16_t>(((0xFF << Left) & 0xFF) * 0x0101);
  constexpr auto kLow = static_cast<std::uint16_t>((0xFF >> (8 - Left)) * 0x0101);
  const Words w = BitCast<Words>(v);
  return BitCast<Bytes>(((w << Left) & kHigh) | ((w >> (8 - Left)) & kLow));
}

template <class Bytes>
ZORVANE_LANE_INLINE Bytes Load(const std::uint8_t* at) {
  Bytes lanes;
  __builtin_memcpy(&lanes, at, sizeof lanes);
  return lanes;
}

template <class Bytes>
ZORVANE_LANE_INLINE void Store(std::uint8_t* at, Bytes lanes) {
  __builtin_memcpy(at, &lanes, sizeof lanes);
}

template <class Bytes>
ZORVANE_LANE_INLINE Bytes Splat(std::uint8_t v) {
  return Bytes{} + v;
}

// One round on every lane: x' = rol3((y ^ key) + time) + ror2(x), and ror2 is rol6.
template <class Lanes, class Bytes>
ZORVANE_LANE_INLINE Bytes Round(Bytes x, Bytes y, Bytes key, Bytes time) {
  return Lanes::template RotateLeft<3>((y ^ key) + time) + Lanes::template RotateLeft<6>(x);
}

// The time bytes of a run of days' lanes: per-lane tables for minute and hour, one byte each
// for the day and the year.
template <class Bytes>
struct DayTime {
  const std::uint8_t* minute;
  const std::uint8_t* hour;
  Bytes day;
  Bytes year;

  // The time byte that the round schedule gives round R, for the lanes from `at`.
  template <int R>
  ZORVANE_LANE_INLINE Bytes Of(int at) const {
    if constexpr (TimeByteOfRound(R) == TimeByte::Minute) {
      return Load<Bytes>(minute + at);
    } else if constexpr (TimeByteOfRound(R) == TimeByte::Hour) {
      return Load<Bytes>(hour + at);
    } else if constexpr (TimeByteOfRound(R) == TimeByte::Day) {
      return day;
    } else {
      return year;
    }
  }
};

template <class Lanes>
void PrepareKeyLanes(const std::uint8_t* key, const std::uint8_t* minute, const std::uint8_t* hour,
                     KeyLanes& lanes) {
  using Bytes = typename Lanes::Bytes;
  static_assert(kRoundsPerKey == 2, "the loop below runs rounds 0 and 1");
  const Bytes x0 = Splat<Bytes>(kInitialState.x), y0 = Splat<Bytes>(kInitialState.y);
  const Bytes key0 = Splat<Bytes>(key[0]), key1 = Splat<Bytes>(key[1]);
  const Bytes dayKey = Splat<Bytes>(key[kDayByteRound]);
  const Bytes yearKey = Splat<Bytes>(key[kYearByteRound]);
  const DayTime<Bytes> time = {minute, hour, {}, {}};
  for (int at = 0; at < kTableLanes; at += static_cast<int>(sizeof(Bytes))) {
    const Bytes x1 = Round<Lanes>(x0, y0, key0, time.template Of<0>(at));
    const Bytes x2 = Round<Lanes>(x1, x0, key1, time.template Of<1>(at));
    // The next day's lanes carry its day byte's step up by one, added here once: the day loop
    // adds the byte of the day it finishes.
    Store(lanes.dayRoundInput + at, (x1 ^ dayKey) + Splat<Bytes>(at >= kLanesPerDay ? 1 : 0));
    Store(lanes.dayRoundCarry + at, Lanes::template RotateLeft<6>(x2));
    Store(lanes.yearRoundInput + at, x2 ^ yearKey);
  }
}

template <class Lanes>
void PrepareYearLanes(const KeyLanes& lanes, std::uint8_t yearByte, std::uint8_t* yearRoundMix) {
  using Bytes = typename Lanes::Bytes;
  const Bytes year = Splat<Bytes>(yearByte);
  for (int at = 0; at < kTableLanes; at += static_cast<int>(sizeof(Bytes))) {
    Store(yearRoundMix + at,
          Lanes::template RotateLeft<3>(Load<Bytes>(lanes.yearRoundInput + at) + year));
  }
}

// The target as most paths compare with it: x against each of its four bytes, bits 6-2 of y
// (bits 4-0 of ror2(y)) against each of the third letter's two slots.
template <class Lanes>
struct ComparedTarget {
  using Bytes = typename Lanes::Bytes;
  Bytes first[4];
  Bytes third[2];
  Bytes thirdBits;

  explicit ZORVANE_LANE_INLINE ComparedTarget(const MatchTarget& t)
      : first{Splat<Bytes>(t.first[0]), Splat<Bytes>(t.first[1]), Splat<Bytes>(t.first[2]),
              Splat<Bytes>(t.first[3])},
        third{Splat<Bytes>(t.third[0] >> kThirdLetterShift),
              Splat<Bytes>(t.third[1] >> kThirdLetterShift)},
        thirdBits(Splat<Bytes>(kThirdLetterBits >> kThirdLetterShift)) {}

  ZORVANE_LANE_INLINE auto ThirdMatches(Bytes yRotated) const {
    const Bytes letter = yRotated & thirdBits;
    return Lanes::Equal(letter, third[0]) | Lanes::Equal(letter, third[1]);
  }
  // The lanes whose final state is (x, y), given as x and ror2(y).
  ZORVANE_LANE_INLINE auto Hits(Bytes yRotated, Bytes x) const {
    return Lanes::Bits((Lanes::Equal(x, first[0]) | Lanes::Equal(x, first[1]) |
                        Lanes::Equal(x, first[2]) | Lanes::Equal(x, first[3])) &
                       ThirdMatches(yRotated));
  }
};

// Rounds 2 to 7 of every lane of a run of days. Lanes supplies `Bytes` (a GCC vector of bytes,
// so + ^ & work lane by lane), RotateLeft<n>, `Target` (built from a MatchTarget, whose
// Hits(ror2(y), x) gives the matching lanes as bits, lane 0 lowest) and kKeepsAcrossDays.
template <class Lanes>
void FindDaysLanes(const DayInputs& in, int days, std::uint64_t* __restrict masks,
                   std::uint32_t* __restrict words) {
  using Bytes = typename Lanes::Bytes;
  constexpr int kWidth = sizeof(Bytes);
  static_assert(64 % kWidth == 0);
  static_assert(kFirstRoundPerDay == 4 && kRounds == 8, "the loop below runs rounds 2 to 7");
  // Everything read here once: a mask word written may alias any byte of `in`, which the loop
  // would otherwise read and broadcast again after every store.
  const std::uint8_t* const dayRoundInput = in.dayRoundInput;
  const std::uint8_t* const dayRoundCarry = in.dayRoundCarry;
  const std::uint8_t* const yearRoundMix = in.yearRoundMix;
  const std::uint64_t* const hours = in.hours;
  const Bytes key4 = Splat<Bytes>(in.key[4]), key5 = Splat<Bytes>(in.key[5]);
  const Bytes key6 = Splat<Bytes>(in.key[6]), key7 = Splat<Bytes>(in.key[7]);
  const typename Lanes::Target target(in.target);
  DayTime<Bytes> time = {in.minute, in.hour, {}, Splat<Bytes>(in.yearByte)};
  // Rounds 2 and 3 of the lanes from `at`: x3 and x4.
  const auto early = [&](int at, Bytes* x) {
    // xN is x after round N - 1; y is always the x before it.
    x[0] = Lanes::template RotateLeft<3>(Load<Bytes>(dayRoundInput + at) + time.day) +
           Load<Bytes>(dayRoundCarry + at);
    x[1] = Load<Bytes>(yearRoundMix + at) + Lanes::template RotateLeft<6>(x[0]);
  };
  // Rounds 4 and 5 from x3 and x4: x5 and x6.
  const auto middle = [&](int at, const Bytes* x, Bytes* next) {
    next[0] = Round<Lanes>(x[1], x[0], key4, time.template Of<4>(at));
    next[1] = Round<Lanes>(next[0], x[1], key5, time.template Of<5>(at));
  };
  // The rounds of a step's lanes are a chain as long as three steps take to issue. A step
  // finishes the lanes at `at` from their x5 and x6, takes the next lanes from their x3 and x4
  // to x5 and x6 and begins the lanes after those: begun two steps ahead, the chains leave the
  // processor fewer instructions waiting at once. `from` holds x3, x4 of the next lanes and
  // x5, x6 of these; `to` gets the same a step on. The two sets take turns, so that nothing is
  // copied between steps. What runs ahead of a day's last lanes reads the tables' lanes past
  // the day, the next day's first.
  const auto step = [&](int at, const Bytes* from, Bytes* to) {
    early(at + 2 * kWidth, to);
    middle(at + kWidth, from, to + 2);
    const Bytes x7 = Round<Lanes>(from[3], from[2], key6, time.template Of<6>(at));
    // ror2(x7): the last round's carry, and the third letter in its low five bits.
    const Bytes rotated7 = Lanes::template RotateLeft<6>(x7);
    const Bytes x8 =
        Lanes::template RotateLeft<3>((from[3] ^ key7) + time.template Of<7>(at)) + rotated7;
    return std::uint64_t{target.Hits(rotated7, x8)};
  };
  // A path with registers to spare keeps what its last step began of the next day's first
  // lanes; with fewer, holding them across days costs more than beginning each day afresh.
  constexpr bool kKeepsAcrossDays = Lanes::kKeepsAcrossDays;
  Bytes even[4], odd[4];
  // Begins a day's first two steps' lanes where its first step looks for them.
  const auto begin = [&] {
    early(0, odd);
    middle(0, odd, even + 2);
    early(kWidth, even);
  };
  std::uint8_t dayByte = in.firstDayByte;
  time.day = Splat<Bytes>(dayByte);
  if constexpr (kKeepsAcrossDays) begin();
  for (int d = 0; d < days; ++d, time.day = Splat<Bytes>(++dayByte), masks += kWordsPerDay) {
    if constexpr (!kKeepsAcrossDays) begin();
    std::uint32_t hit = 0;
    std::uint64_t bits = 0;
    // Ends the step at `at`: a full word of hits goes out.
    const auto endStep = [&](int at) {
      if ((at + kWidth) % 64 != 0) return;
      const int word = at / 64;
      bits &= hours[word];
      masks[word] = bits;
      hit |= std::uint32_t{bits != 0} << word;
      bits = 0;
    };
    for (int at = 0; at < kLanesPerDay; at += 2 * kWidth) {
      bits |= step(at, even, odd) << (at % 64);
      endStep(at);
      if (at + kWidth == kLanesPerDay) break;
      bits |= step(at + kWidth, odd, even) << ((at + kWidth) % 64);
      endStep(at + kWidth);
    }
    words[d] = hit;
    // The day's last step began the next day's first two where its first step looks for them.
    if constexpr (kKeepsAcrossDays && kLanesPerDay / kWidth % 2 == 1) {
      for (int i = 0; i < 4; ++i) even[i] = odd[i];
    }
  }
}

// The three steps of a path whose lanes are `Lanes`, a type of the path's own file.
template <class Lanes>
constexpr DayPath LanesPath() {
  return {PrepareKeyLanes<Lanes>, PrepareYearLanes<Lanes>, FindDaysLanes<Lanes>};
}
#endif

}  // namespace zorvane
