// Derivation of the key from a pass phrase, as its 16-digit text or as the key bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "key/key_bytes.h"

namespace zorvane {

// The character's code in Windows-1252, the single-byte set keys have always been derived
// under; a UTF-16 code unit with no code there counts as '?' (63).
int CharacterCode(char16_t unit);

// How many of the phrase's UTF-16 code units have no code in Windows-1252 and so count as '?'
// (a character beyond U+FFFF is two of them); a '?' typed as such is not one. Phrases that
// differ only in such units derive the same key.
std::size_t CountedAsQuestionMarks(std::u16string_view phrase);

// The 16 upper-case hexadecimal digits derived from `phrase`, counted and coded in UTF-16 code
// units; nothing for an empty phrase, which leaves the current key in place.
std::optional<std::string> DeriveKey(std::u16string_view phrase);

// The key bytes of the same derivation, as ReadKeyBytes reads DeriveKey's digits; nothing for
// an empty phrase.
std::optional<HashKey> DeriveKeyBytes(std::u16string_view phrase);

}  // namespace zorvane
