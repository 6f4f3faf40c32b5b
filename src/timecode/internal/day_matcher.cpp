#include "timecode/internal/day_matcher.h"

#include <string_view>

#include "timecode/internal/hash_rounds.h"

namespace zorvane {
namespace {

// Lane i of a day is minute i % 60 of hour i / 60; the pad lanes repeat the day's start.
struct MinuteTables {
  alignas(64) std::array<std::uint8_t, kLanesPerDay> minute{};
  alignas(64) std::array<std::uint8_t, kLanesPerDay> hour{};
};

constexpr MinuteTables MakeMinuteTables() {
  MinuteTables t;
  for (int i = 0; i < kLanesPerDay; ++i) {
    t.minute[i] = static_cast<std::uint8_t>(i % kMinutesPerDay % 60);
    t.hour[i] = static_cast<std::uint8_t>(i % kMinutesPerDay / 60);
  }
  return t;
}

constexpr MinuteTables kMinuteTables = MakeMinuteTables();

bool Matches(const MatchTarget& target, TriadState s) {
  const auto third = static_cast<std::uint8_t>(s.y & kThirdLetterBits);
  return (s.x == target.first[0] || s.x == target.first[1] || s.x == target.first[2] ||
          s.x == target.first[3]) &&
         (third == target.third[0] || third == target.third[1]);
}

// The hash as written, one minute at a time.
void FindDayScalar(const DayInputs& in, std::uint64_t* mask) {
  HashKey key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = in.key[i];
  for (int word = 0; word < kLanesPerDay / 64; ++word) {
    std::uint64_t bits = 0;
    for (int lane = 0; lane < 64; ++lane) {
      const int i = word * 64 + lane;
      const TimeBytes time = {in.minute[i], in.hour[i], in.dayByte, in.yearByte};
      if (Matches(in.target, MixMinute(time, key))) bits |= std::uint64_t{1} << lane;
    }
    mask[word] = bits;
  }
}

struct CpuFeatures {
  bool avx2 = false;
  bool avx512bw = false;
  bool gfni = false;
};

const CpuFeatures& Features() {
  static const CpuFeatures features = [] {
    CpuFeatures f;
#if defined(ZORVANE_X86_PATHS)
    f.avx2 = __builtin_cpu_supports("avx2");
    f.avx512bw = __builtin_cpu_supports("avx512bw");
    f.gfni = __builtin_cpu_supports("gfni");
#endif
    return f;
  }();
  return features;
}

FindDayFunction FunctionOf(HashPath path) {
  switch (path) {
#if defined(__GNUC__)
    case HashPath::Vector:
      return FindDayVector;
#endif
#if defined(ZORVANE_X86_PATHS)
    case HashPath::Avx2:
      return FindDayAvx2;
    case HashPath::Avx2Gfni:
      return FindDayAvx2Gfni;
    case HashPath::Avx512:
      return FindDayAvx512;
    case HashPath::Avx512Gfni:
      return FindDayAvx512Gfni;
#endif
    default:
      return FindDayScalar;
  }
}

}  // namespace

bool HashPathAvailable(HashPath path) {
  switch (path) {
    case HashPath::Scalar:
    case HashPath::Best:
      return true;
    case HashPath::Vector:
#if defined(__GNUC__)
      return true;
#else
      return false;
#endif
    case HashPath::Avx2:
      return Features().avx2;
    case HashPath::Avx2Gfni:
      return Features().avx2 && Features().gfni;
    case HashPath::Avx512:
      return Features().avx512bw;
    case HashPath::Avx512Gfni:
      return Features().avx512bw && Features().gfni;
  }
  return false;
}

HashPath ResolveHashPath(HashPath path) {
  if (path != HashPath::Best) return HashPathAvailable(path) ? path : HashPath::Scalar;
  for (const HashPath fastest : {HashPath::Avx512Gfni, HashPath::Avx512, HashPath::Avx2Gfni,
                                 HashPath::Avx2, HashPath::Vector}) {
    if (HashPathAvailable(fastest)) return fastest;
  }
  return HashPath::Scalar;
}

std::string_view HashPathName(HashPath path) {
  switch (path) {
    case HashPath::Scalar:
      return "Scalar";
    case HashPath::Vector:
      return "Vector";
    case HashPath::Avx2:
      return "Avx2";
    case HashPath::Avx2Gfni:
      return "Avx2Gfni";
    case HashPath::Avx512:
      return "Avx512";
    case HashPath::Avx512Gfni:
      return "Avx512Gfni";
    case HashPath::Best:
      return "Best";
  }
  return {};
}

DayMatcher::DayMatcher(const HashKey& key, HashPath path)
    : find_(FunctionOf(ResolveHashPath(path))) {
  for (int i = 0; i < kLanesPerDay; ++i) {
    TriadState s = kInitialState;
    for (int r = 0; r < kRoundsPerKey; ++r) {
      const std::uint8_t time =
          TimeByteOfRound(r) == TimeByte::Minute ? kMinuteTables.minute[i] : kMinuteTables.hour[i];
      s = {HashRound(s.x, s.y, key[r], time), s.x};
    }
    afterKeyRounds_[i] = s.x;
    dayRoundInput_[i] = s.y ^ key[kDayByteRound];
    dayRoundCarry_[i] = Rotate8Right2(s.x);
  }
  inputs_.minute = kMinuteTables.minute.data();
  inputs_.hour = kMinuteTables.hour.data();
  inputs_.dayRoundInput = dayRoundInput_.data();
  inputs_.dayRoundCarry = dayRoundCarry_.data();
  inputs_.yearRoundMix = yearRoundMix_.data();
  for (std::size_t i = 0; i < key.size(); ++i) inputs_.key[i] = key[i];
}

void DayMatcher::Find(std::uint8_t dayByte, std::uint8_t yearByte, const MatchTarget& target,
                      DayMask& mask) {
  if (yearRoundByte_ != yearByte) {
    // The y of the year byte's round is the x after the rounds worked out per key.
    for (int i = 0; i < kLanesPerDay; ++i) {
      yearRoundMix_[i] = Rotate8Left3(
          static_cast<std::uint8_t>((afterKeyRounds_[i] ^ inputs_.key[kYearByteRound]) + yearByte));
    }
    yearRoundByte_ = yearByte;
  }
  DayInputs in = inputs_;
  in.dayByte = dayByte;
  in.yearByte = yearByte;
  in.target = target;
  find_(in, mask.data());
  mask.back() &= (std::uint64_t{1} << (kMinutesPerDay % 64)) - 1;  // the pad lanes
}

}  // namespace zorvane
