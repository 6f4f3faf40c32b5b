// The hash's inner workings, for the search's engine and its tests: the two state bytes, the
// rotations and one round, and the letters read from the final state.
#pragma once

#include <cstdint>

#include "key/key_bytes.h"
#include "timecode/timecode.h"

namespace zorvane {

// The hash state; after the last round the triad's letters are read from it.
struct TriadState {
  std::uint8_t x;
  std::uint8_t y;
};

// Rotations within 8 bits and one round of the hash: x' = rol3((y ^ key) + time) + ror2(x),
// after which the old x becomes y.
constexpr std::uint8_t Rotate8Left3(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 3) | (v >> 5));
}
constexpr std::uint8_t Rotate8Right2(std::uint8_t v) {
  return static_cast<std::uint8_t>((v >> 2) | (v << 6));
}
constexpr std::uint8_t HashRound(std::uint8_t x, std::uint8_t y, std::uint8_t key,
                                 std::uint8_t time) {
  return static_cast<std::uint8_t>(Rotate8Left3(static_cast<std::uint8_t>((y ^ key) + time)) +
                                   Rotate8Right2(x));
}

// The starting state: x = 43, y = 137.
inline constexpr TriadState kInitialState = {43, 137};

// The state after the eight rounds, each mixing key byte r and packed byte r mod 4.
TriadState MixMinute(const TimeBytes& time, const HashKey& key);
// The letters read from a final state: the first two from x, the third from bits 6-2 of y.
Triad TriadOfState(TriadState state);

}  // namespace zorvane
