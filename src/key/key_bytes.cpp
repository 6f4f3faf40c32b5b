#include "key/key_bytes.h"

#include <algorithm>

namespace zorvane {
namespace {

int HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  return -1;
}

std::uint8_t ReadPair(std::u16string_view pair) {
  int value = 0;
  for (const char16_t c : pair) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

HashKey ReadKeyBytes(std::u16string_view keyText) {
  HashKey bytes{};
  for (std::size_t j = 0; j < bytes.size(); ++j) {
    const std::size_t start = 14 - 2 * j;
    if (start < keyText.size()) bytes[j] = ReadPair(keyText.substr(start, 2));
  }
  return bytes;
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
