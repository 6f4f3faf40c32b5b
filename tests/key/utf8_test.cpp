#include "key/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvane {
namespace {

TEST(Utf8Test, DecodesWellFormedTextOnly) {
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac"), u"a\u00e9\u20ac");
  EXPECT_EQ(DecodeUtf8("\xf0\x9f\x98\x80"), u"\U0001F600");
  EXPECT_EQ(DecodeUtf8(std::string("\0", 1)), std::u16string(1, u'\0'));
  for (const char* malformed :
       {"\xff", "\xe9", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"}) {
    EXPECT_EQ(DecodeUtf8(malformed), std::nullopt)
        << testing::PrintToString(std::string(malformed));
  }
  EXPECT_EQ(EncodeUtf8(u"a\u00e9\U0001F600"), "a\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(EncodeUtf8(std::u16string(1, u'\xd800')), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace zorvane
