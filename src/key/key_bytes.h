// The eight key bytes the timecode hash uses, read from a key text: leniently, as the window's
// hex key field has always been read, or strictly, as a command line takes a key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// The key as the hash takes it, eight bytes: index 0 is the least significant byte of the key
// text; a byte never set counts as 0.
using HashKey = std::array<std::uint8_t, 8>;

// Reads the first 16 characters of the key text pair by pair, most significant pair first.
// Each pair drops blanks, tabs and line feeds (not carriage returns) and is worth the
// hexadecimal digits it starts with: "7G" reads 7, "G7" reads 0; missing pairs read 0.
HashKey ReadKeyBytes(std::u16string_view keyText);

// The key of a text of exactly 16 hexadecimal digits, of either case, and nothing else; none
// for any other text. Whatever it reads, ReadKeyBytes reads the same.
std::optional<HashKey> ReadStrictKeyBytes(std::string_view keyText);

// How ReadKeyBytes takes a key text, told without any of its characters: for saying what key a
// search will use when the text is not exactly a key's 16 digits.
struct KeyTextReading {
  bool empty = true;
  int digitsRead = 0;        // hexadecimal digits that entered the key, 0 to 16
  int pairsNotHex = 0;       // pairs of the first 16 characters holding a character not a digit
  bool restIgnored = false;  // characters after the 16th beyond one line break
  // Exactly 16 hexadecimal digits, perhaps followed by one line break (CR LF or LF).
  bool Exact() const { return digitsRead == 16 && !restIgnored; }
};

// The reading of `keyText` pair by pair, as ReadKeyBytes reads it: a pair's digits count up to
// its first character that is not one (blanks, tabs and line feeds passed over), so "7G" reads
// one digit and "G7" none; both are pairs that are not hexadecimal.
KeyTextReading DescribeKeyText(std::u16string_view keyText);

// The key text without its blanks (space characters), as the hex key field keeps it.
std::u16string RemoveBlanks(std::u16string_view keyText);

}  // namespace zorvane
