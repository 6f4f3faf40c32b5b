#include "timecode/internal/day_matcher.h"

#include <algorithm>
#include <string_view>

#if defined(ZORVANE_X86_PATHS)
#include <cpuid.h>
#endif

#include "timecode/internal/hash_rounds.h"

namespace zorvane {
namespace {

// Lane i of a day is minute i % 60 of hour i / 60; the pad lanes repeat the day's start, and
// the lanes past the day are the next day's first.
struct MinuteTables {
  alignas(64) std::array<std::uint8_t, kTableLanes> minute{};
  alignas(64) std::array<std::uint8_t, kTableLanes> hour{};
};

constexpr MinuteTables MakeMinuteTables() {
  MinuteTables t;
  for (int i = 0; i < kTableLanes; ++i) {
    const int minute = i % kLanesPerDay % kMinutesPerDay;
    t.minute[i] = static_cast<std::uint8_t>(minute % 60);
    t.hour[i] = static_cast<std::uint8_t>(minute / 60);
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

// The hash as written, one minute at a time; it needs nothing worked out ahead.
void FindDaysScalar(const DayInputs& in, int days, std::uint64_t* masks, std::uint32_t* words) {
  HashKey key;
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = in.key[i];
  for (int d = 0; d < days; ++d, masks += kWordsPerDay) {
    const auto dayByte = static_cast<std::uint8_t>(in.firstDayByte + d);
    std::uint32_t hit = 0;
    for (int word = 0; word < kWordsPerDay; ++word) {
      std::uint64_t bits = 0;
      for (int lane = 0; lane < 64; ++lane) {
        const int i = word * 64 + lane;
        const TimeBytes time = {in.minute[i], in.hour[i], dayByte, in.yearByte};
        if (Matches(in.target, MixMinute(time, key))) bits |= std::uint64_t{1} << lane;
      }
      bits &= in.hours[word];
      masks[word] = bits;
      hit |= std::uint32_t{bits != 0} << word;
    }
    words[d] = hit;
  }
}

const DayPath kScalarPath = {
    [](const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, KeyLanes&) {},
    [](const KeyLanes&, std::uint8_t, std::uint8_t*) {}, FindDaysScalar};

struct CpuFeatures {
  bool avx2 = false;
  bool avx512bw = false;
  bool gfni = false;
  bool avx512bitalg = false;
};

#if defined(ZORVANE_X86_PATHS)
// Asked of the processor on the first search, never at start-up: the compiler's own
// __builtin_cpu_supports brings a constructor that asks it in every run, even of --version,
// and CPUID is slow under a hypervisor.
CpuFeatures AskProcessor() {
  CpuFeatures f;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return f;
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  const bool ymmSaved = (low & 0x6) == 0x6;    // SSE and AVX state
  const bool zmmSaved = (low & 0xe6) == 0xe6;  // and the opmask and upper ZMM state
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return f;
  f.avx2 = ymmSaved && (b & bit_AVX2);
  f.avx512bw = zmmSaved && (b & bit_AVX512F) && (b & bit_AVX512BW);
  f.gfni = ymmSaved && (c & bit_GFNI);
  f.avx512bitalg = zmmSaved && (c & bit_AVX512BITALG);
  return f;
}
#endif

const CpuFeatures& Features() {
  static const CpuFeatures features = [] {
#if defined(ZORVANE_X86_PATHS)
    return AskProcessor();
#else
    return CpuFeatures{};
#endif
  }();
  return features;
}

}  // namespace

const DayPath& PathOf(HashPath path) {
  switch (ResolveHashPath(path)) {
#if defined(__GNUC__)
    case HashPath::Vector:
      return kVectorPath;
#endif
#if defined(ZORVANE_X86_PATHS)
    case HashPath::Avx2:
      return kAvx2Path;
    case HashPath::Avx2Gfni:
      return kAvx2GfniPath;
    case HashPath::Avx512:
      return kAvx512Path;
    case HashPath::Avx512Gfni:
      return kAvx512GfniPath;
#endif
    default:
      return kScalarPath;
  }
}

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
      return Features().avx512bw && Features().gfni && Features().avx512bitalg;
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

DayMatcher::DayMatcher(const HashKey& key, HashPath path) : path_(PathOf(path)) {
  for (std::size_t i = 0; i < key.size(); ++i) inputs_.key[i] = key[i];
  path_.prepareKey(inputs_.key, kMinuteTables.minute.data(), kMinuteTables.hour.data(), lanes_);
  inputs_.minute = kMinuteTables.minute.data();
  inputs_.hour = kMinuteTables.hour.data();
  inputs_.dayRoundInput = lanes_.dayRoundInput;
  inputs_.dayRoundCarry = lanes_.dayRoundCarry;
  inputs_.yearRoundMix = yearRoundMix_.data();
  inputs_.hours = hours_.data();
}

std::uint32_t DayMatcher::Find(std::uint8_t firstDayByte, std::uint8_t yearByte, int days,
                               DayRun& run, int first) {
  if (yearRoundByte_ != yearByte) {
    path_.prepareYear(lanes_, yearByte, yearRoundMix_.data());
    yearRoundByte_ = yearByte;
  }
  inputs_.firstDayByte = firstDayByte;
  inputs_.yearByte = yearByte;
  path_.findDays(inputs_, days, run.masks[static_cast<std::size_t>(first)].data(),
                 run.words.data() + first);
  std::uint32_t found = 0;
  for (int i = first; i < first + days; ++i) {
    found |= std::uint32_t{run.words[static_cast<std::size_t>(i)] != 0} << i;
  }
  return found;
}

}  // namespace zorvane
