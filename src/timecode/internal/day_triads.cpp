#include "timecode/internal/day_triads.h"

#include "timecode/internal/hash_rounds.h"
#include "timecode/internal/letter_bits.h"
#include "timecode/internal/round_schedule.h"

namespace zorvane {
namespace {

static_assert(TimeByteOfRound(0) == TimeByte::Minute && TimeByteOfRound(1) == TimeByte::Hour &&
                  TimeByteOfRound(2) == TimeByte::Day && TimeByteOfRound(3) == TimeByte::Year &&
                  kRounds == 8,
              "the rounds below mix minute, hour, day byte and year byte, twice over");

struct MinuteBytes {
  std::array<std::uint8_t, kMinutesPerDay> minute;
  std::array<std::uint8_t, kMinutesPerDay> hour;
};

constexpr MinuteBytes MakeMinuteBytes() {
  MinuteBytes bytes{};
  for (int i = 0; i < kMinutesPerDay; ++i) {
    bytes.minute[i] = static_cast<std::uint8_t>(i % 60);
    bytes.hour[i] = static_cast<std::uint8_t>(i / 60);
  }
  return bytes;
}

constexpr MinuteBytes kMinuteBytes = MakeMinuteBytes();

}  // namespace

Triad TriadOfCode(TriadCode code) {
  const auto x = static_cast<std::uint8_t>(code >> 5);
  return {ConsonantTable[x & kFirstLetterBits], VowelTable[(x & kVowelBits) >> kVowelShift],
          ConsonantTable[code & 31]};
}

DayTriads::DayTriads(const HashKey& key) : key_(key) {
  for (int i = 0; i < kMinutesPerDay; ++i) {
    const std::uint8_t x1 =
        HashRound(kInitialState.x, kInitialState.y, key[0], kMinuteBytes.minute[i]);
    const std::uint8_t x2 = HashRound(x1, kInitialState.x, key[1], kMinuteBytes.hour[i]);
    dayRoundInput_[i] = x1 ^ key[2];
    dayRoundCarry_[i] = Rotate8Right2(x2);
    yearRoundInput_[i] = x2 ^ key[3];
  }
}

void DayTriads::Find(std::uint8_t dayByte, std::uint8_t yearByte, TriadCode* codes) {
  if (yearByte_ != yearByte) {
    for (int i = 0; i < kMinutesPerDay; ++i) {
      yearRoundMix_[i] = Rotate8Left3(static_cast<std::uint8_t>(yearRoundInput_[i] + yearByte));
    }
    yearByte_ = yearByte;
  }
  const std::uint8_t k4 = key_[4], k5 = key_[5], k6 = key_[6], k7 = key_[7];
  // Written lane by lane without branches, so that the compiler does many minutes a step.
  for (int i = 0; i < kMinutesPerDay; ++i) {
    const auto x3 = static_cast<std::uint8_t>(
        Rotate8Left3(static_cast<std::uint8_t>(dayRoundInput_[i] + dayByte)) + dayRoundCarry_[i]);
    const auto x4 = static_cast<std::uint8_t>(yearRoundMix_[i] + Rotate8Right2(x3));
    const std::uint8_t x5 = HashRound(x4, x3, k4, kMinuteBytes.minute[i]);
    const std::uint8_t x6 = HashRound(x5, x4, k5, kMinuteBytes.hour[i]);
    const std::uint8_t x7 = HashRound(x6, x5, k6, dayByte);
    const std::uint8_t x8 = HashRound(x7, x6, k7, yearByte);
    codes[i] = static_cast<TriadCode>(x8 << 5 | (x7 & kThirdLetterBits) >> kThirdLetterShift);
  }
}

}  // namespace zorvane
