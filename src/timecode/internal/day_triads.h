// The triad of every minute of a day at once, for the tables of every minute's timecode that
// the codes of a span and the index of many queries are made from. Internal to the core.
#pragma once

#include <array>
#include <cstdint>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/timecode.h"

namespace zorvane {

// A final hash state as far as the triad's letters read it: x in the top eight bits, bits 6-2
// of y in the low five.
using TriadCode = std::uint16_t;
inline constexpr int kTriadCodes = 1 << 13;

Triad TriadOfCode(TriadCode code);

class DayTriads {
 public:
  explicit DayTriads(const HashKey& key);

  // Writes the codes of the day whose packed bytes 2 and 3 are given, minute i of the day
  // (hour * 60 + minute) at codes[i]. Works out the year byte's part again when it differs
  // from the last call's.
  void Find(std::uint8_t dayByte, std::uint8_t yearByte, TriadCode* codes);

 private:
  using Minutes = std::array<std::uint8_t, kMinutesPerDay>;

  HashKey key_;
  Minutes dayRoundInput_;   // y ^ key of the day byte's round
  Minutes dayRoundCarry_;   // ror2(x) of the day byte's round
  Minutes yearRoundInput_;  // y ^ key of the year byte's round
  Minutes yearRoundMix_;    // rol3(yearRoundInput + year byte)
  int yearByte_ = -1;       // the year byte yearRoundMix_ holds, or none yet
};

}  // namespace zorvane
