#include "key/key_bytes.h"

#include <algorithm>
#include <utility>

namespace zorvane {
namespace {

int HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  return -1;
}

bool IsPassedOver(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The pair's value and how many digits made it.
std::pair<std::uint8_t, int> ReadPair(std::u16string_view pair) {
  int value = 0;
  int digits = 0;
  for (const char16_t c : pair) {
    if (IsPassedOver(c)) continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + digit;
    ++digits;
  }
  return {static_cast<std::uint8_t>(value), digits};
}

constexpr std::size_t kKeyDigits = 16;

}  // namespace

HashKey ReadKeyBytes(std::u16string_view keyText) {
  HashKey bytes{};
  for (std::size_t j = 0; j < bytes.size(); ++j) {
    const std::size_t start = 14 - 2 * j;
    if (start < keyText.size()) bytes[j] = ReadPair(keyText.substr(start, 2)).first;
  }
  return bytes;
}

KeyTextReading DescribeKeyText(std::u16string_view keyText) {
  KeyTextReading reading;
  reading.empty = keyText.empty();
  const std::u16string_view read = keyText.substr(0, kKeyDigits);
  for (std::size_t start = 0; start < read.size(); start += 2) {
    const std::u16string_view pair = read.substr(start, 2);
    reading.digitsRead += ReadPair(pair).second;
    if (std::any_of(pair.begin(), pair.end(), [](char16_t c) { return HexDigitValue(c) < 0; })) {
      ++reading.pairsNotHex;
    }
  }
  const std::u16string_view rest = keyText.substr(read.size());
  reading.restIgnored = !rest.empty() && rest != u"\r\n" && rest != u"\n";
  return reading;
}

std::optional<HashKey> ReadStrictKeyBytes(std::string_view keyText) {
  HashKey bytes{};
  if (keyText.size() != 2 * bytes.size()) return std::nullopt;
  for (std::size_t i = 0; i < keyText.size(); ++i) {
    const int digit = HexDigitValue(static_cast<unsigned char>(keyText[i]));
    if (digit < 0) return std::nullopt;
    // The first pair is byte 7, the last byte 0.
    std::uint8_t& byte = bytes[bytes.size() - 1 - i / 2];
    byte = static_cast<std::uint8_t>(byte * 16 + digit);
  }
  return bytes;
}

std::u16string RemoveBlanks(std::u16string_view keyText) {
  std::u16string kept(keyText);
  kept.erase(std::remove(kept.begin(), kept.end(), u' '), kept.end());
  return kept;
}

}  // namespace zorvane
