// The day matcher's vector loop, shared by every vector path: the hash's rounds 2 to 7 on many
// minutes of one day at once. Each path's file instantiates it under that path's compiler flags,
// so this header stays free of anything that could be compiled differently elsewhere.
#pragma once

#include <cstdint>

#include "timecode/internal/letter_bits.h"
#include "timecode/internal/match_target.h"
#include "timecode/internal/round_schedule.h"

namespace zorvane {

// The minutes of a day padded to a whole number of 64-lane vectors; the pad lanes are dropped.
inline constexpr int kLanesPerDay = 23 * 64;

// One day's search: per-lane tables (kLanesPerDay entries each) and the two packed bytes that
// stay the same all day. Round r sets x' = rol3((y ^ key[r]) + time) + ror2(x); the tables hold
// what the round schedule works out ahead of the day.
struct DayInputs {
  const std::uint8_t* minute;
  const std::uint8_t* hour;
  const std::uint8_t* dayRoundInput;  // y ^ key of the day byte's round
  const std::uint8_t* dayRoundCarry;  // ror2(x) of the day byte's round
  const std::uint8_t* yearRoundMix;   // rol3((y ^ key) + yearByte) of the year byte's round
  std::uint8_t key[8];
  std::uint8_t dayByte;   // (month mod 8) * 32 + day
  std::uint8_t yearByte;  // (year mod 128) * 2 + month div 8
  MatchTarget target;
};

// Writes all 23 words of the day's mask: bit i of word w stands for lane 64 * w + i.
using FindDayFunction = void (*)(const DayInputs& in, std::uint64_t* mask);

void FindDayVector(const DayInputs& in, std::uint64_t* mask);
void FindDayAvx2(const DayInputs& in, std::uint64_t* mask);
void FindDayAvx2Gfni(const DayInputs& in, std::uint64_t* mask);
void FindDayAvx512(const DayInputs& in, std::uint64_t* mask);
void FindDayAvx512Gfni(const DayInputs& in, std::uint64_t* mask);

#if defined(__GNUC__)
#define ZORVANE_LANE_INLINE inline __attribute__((always_inline))

// std::bit_cast, which the libc++ of some WebAssembly toolchains lacks.
template <class To, class From>
ZORVANE_LANE_INLINE To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

// The matrix of GFNI's affine instruction that rotates each byte left by `left` bits: bit i of
// the result is the parity of row 7 - i (byte 7 - i) and the input.
constexpr std::uint64_t RotateLeftMatrix(int left) {
  std::uint64_t matrix = 0;
  for (int i = 0; i < 8; ++i) matrix |= (std::uint64_t{1} << ((i - left) & 7)) << (8 * (7 - i));
  return matrix;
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
ZORVANE_LANE_INLINE Bytes Splat(std::uint8_t v) {
  return Bytes{} + v;
}

// Round `R` on every lane: x' = rol3((y ^ key) + time) + ror2(x), and ror2 is rol6; the time
// byte is the one the round schedule gives the round.
template <class Lanes, int R, class Bytes>
ZORVANE_LANE_INLINE Bytes Round(const DayInputs& in, int at, Bytes x, Bytes y) {
  Bytes time;
  if constexpr (TimeByteOfRound(R) == TimeByte::Minute) {
    time = Load<Bytes>(in.minute + at);
  } else if constexpr (TimeByteOfRound(R) == TimeByte::Hour) {
    time = Load<Bytes>(in.hour + at);
  } else if constexpr (TimeByteOfRound(R) == TimeByte::Day) {
    time = Splat<Bytes>(in.dayByte);
  } else {
    time = Splat<Bytes>(in.yearByte);
  }
  return Lanes::template RotateLeft<3>((y ^ Splat<Bytes>(in.key[R])) + time) +
         Lanes::template RotateLeft<6>(x);
}

// Lanes supplies `Bytes` (a GCC vector of bytes, so + ^ & work lane by lane), RotateLeft<n>,
// Equal (a compare whose results combine with | and &) and Bits (those results as one bit per
// lane, lane 0 lowest).
template <class Lanes>
ZORVANE_LANE_INLINE void FindDayLanes(const DayInputs& in, std::uint64_t* mask) {
  using Bytes = typename Lanes::Bytes;
  constexpr int kWidth = sizeof(Bytes);
  static_assert(64 % kWidth == 0);
  static_assert(kFirstRoundPerDay == 4 && kRounds == 8, "the loop below runs rounds 2 to 7");
  const Bytes dayByte = Splat<Bytes>(in.dayByte);
  const Bytes f0 = Splat<Bytes>(in.target.first[0]), f1 = Splat<Bytes>(in.target.first[1]);
  const Bytes f2 = Splat<Bytes>(in.target.first[2]), f3 = Splat<Bytes>(in.target.first[3]);
  const Bytes s0 = Splat<Bytes>(in.target.third[0]), s1 = Splat<Bytes>(in.target.third[1]);
  const Bytes thirdBits = Splat<Bytes>(kThirdLetterBits);
  for (int word = 0; word < kLanesPerDay / 64; ++word) {
    std::uint64_t bits = 0;
    for (int lane = 0; lane < 64; lane += kWidth) {
      const int at = word * 64 + lane;
      // xN is x after round N - 1; y is always the x before it.
      const Bytes x3 = Lanes::template RotateLeft<3>(Load<Bytes>(in.dayRoundInput + at) + dayByte) +
                       Load<Bytes>(in.dayRoundCarry + at);
      const Bytes x4 = Load<Bytes>(in.yearRoundMix + at) + Lanes::template RotateLeft<6>(x3);
      const Bytes x5 = Round<Lanes, 4>(in, at, x4, x3);
      const Bytes x6 = Round<Lanes, 5>(in, at, x5, x4);
      const Bytes x7 = Round<Lanes, 6>(in, at, x6, x5);
      const Bytes x8 = Round<Lanes, 7>(in, at, x7, x6);
      const Bytes third = x7 & thirdBits;
      const auto hit = (Lanes::Equal(x8, f0) | Lanes::Equal(x8, f1) | Lanes::Equal(x8, f2) |
                        Lanes::Equal(x8, f3)) &
                       (Lanes::Equal(third, s0) | Lanes::Equal(third, s1));
      bits |= std::uint64_t{Lanes::Bits(hit)} << lane;
    }
    mask[word] = bits;
  }
}
#endif

}  // namespace zorvane
