// The one limit on a secret, pass phrase or key text, that every reader applies: standard
// input, a file, an argument, a window's field and the page's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane {

// The most characters a secret may have: far more than one needs, since only the first 32
// characters of a phrase enter its key. Characters are counted as UTF-16 code units, as the
// key's derivation, Windows' and Qt's fields and browsers count them, and one line break (CR
// LF or LF) at the end of the text does not count.
inline constexpr std::size_t kMaxSecretLength = 64 * 1024;

// The most bytes of UTF-8 that a secret within the limit takes with its line break: a reader
// of bytes reads this many before it can tell a secret too long.
inline constexpr std::size_t kMaxSecretBytes = 3 * kMaxSecretLength + 2;

// Whether `text` is within the limit, as every reader counts it.
bool WithinSecretLimit(std::u16string_view text);

// The limit as messages say it: "65,536 characters".
std::string SecretLimitText();

}  // namespace zorvane
