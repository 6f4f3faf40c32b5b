#include "timecode/timecode.h"

#include "timecode/internal/hash_rounds.h"
#include "timecode/internal/letter_bits.h"
#include "timecode/internal/round_schedule.h"

namespace zorvane {

TimeBytes PackMinute(const CivilMinute& m) {
  return {static_cast<std::uint8_t>(m.minute), static_cast<std::uint8_t>(m.hour),
          static_cast<std::uint8_t>((m.month % 8) * 32 + m.day),
          static_cast<std::uint8_t>((m.year % kYearsPerPattern) * 2 + m.month / 8)};
}

TriadState MixMinute(const TimeBytes& time, const HashKey& key) {
  TriadState s = kInitialState;
  for (int r = 0; r < kRounds; ++r) {
    const std::uint8_t next = HashRound(s.x, s.y, key[static_cast<std::size_t>(r)],
                                        time[static_cast<std::size_t>(TimeByteOfRound(r))]);
    s.y = s.x;
    s.x = next;
  }
  return s;
}

Triad TriadOfState(TriadState state) {
  return {ConsonantTable[state.x & kFirstLetterBits],
          VowelTable[(state.x & kVowelBits) >> kVowelShift],
          ConsonantTable[(state.y & kThirdLetterBits) >> kThirdLetterShift]};
}

Triad ComputeTriad(const TimeBytes& time, const HashKey& key) {
  return TriadOfState(MixMinute(time, key));
}

std::string ToString(const Triad& triad) { return {triad.begin(), triad.end()}; }

}  // namespace zorvane
