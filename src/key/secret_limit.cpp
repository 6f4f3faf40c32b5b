#include "key/secret_limit.h"

namespace zorvane {

bool WithinSecretLimit(std::u16string_view text) {
  if (text.ends_with(u'\n')) text.remove_suffix(text.ends_with(u"\r\n") ? 2 : 1);
  return text.size() <= kMaxSecretLength;
}

std::string SecretLimitText() {
  const std::string digits = std::to_string(kMaxSecretLength);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + " characters";
}

}  // namespace zorvane
