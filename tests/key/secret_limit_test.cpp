#include "key/secret_limit.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(SecretLimitTest, CountsUtf16UnitsWithoutAFinalLineBreak) {
  const std::u16string atLimit(kMaxSecretLength, u'\u00e9');
  EXPECT_TRUE(WithinSecretLimit(atLimit));
  EXPECT_TRUE(WithinSecretLimit(atLimit + u"\n"));
  EXPECT_TRUE(WithinSecretLimit(atLimit + u"\r\n"));
  EXPECT_FALSE(WithinSecretLimit(atLimit + u"x"));
  EXPECT_FALSE(WithinSecretLimit(atLimit + u"\n\n"));
  EXPECT_FALSE(WithinSecretLimit(atLimit + u"\r"));
  // A character beyond the 16-bit plane takes two units.
  EXPECT_FALSE(WithinSecretLimit(std::u16string(kMaxSecretLength - 1, u'a') + u"\U0001F600"));
}

TEST(SecretLimitTest, SaysTheLimitInCharacters) {
  EXPECT_EQ(SecretLimitText(), "65,536 characters");
}

}  // namespace
}  // namespace zorvane
