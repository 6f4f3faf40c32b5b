#include "key/key_bytes.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "row_name.h"

namespace zorvane {
namespace {

struct KeyTextCase {
  const char* name;
  std::u16string text;
  HashKey expected;  // index 0 first
};

class KeyTextTest : public testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTextTest, ReadsTheKeyBytes) {
  EXPECT_EQ(ReadKeyBytes(GetParam().text), GetParam().expected);
}

constexpr const HashKey& kCounting = kCountingKeyBytes;

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyTextTest,
    testing::Values(
        KeyTextCase{"MostSignificantPairFirst", u"0123456789ABCDEF", kCounting},
        KeyTextCase{"LowerCaseDigits", u"0123456789abcdef", kCounting},
        KeyTextCase{"TrailingLineBreakIgnored", u"0123456789ABCDEF\r\n", kCounting},
        KeyTextCase{"CharactersAfterSixteenthIgnored", u"0123456789ABCDEFFF", kCounting},
        KeyTextCase{"EmptyIsAllZero", u"", {}},
        KeyTextCase{"ShortTextLeavesLowPairsZero", u"ABCD", {0, 0, 0, 0, 0, 0, 0xCD, 0xAB}},
        KeyTextCase{"OddLengthReadsLastDigitAlone", u"ABC", {0, 0, 0, 0, 0, 0, 0x0C, 0xAB}},
        KeyTextCase{"PairStartingWithDigitReadsIt", u"7G", {0, 0, 0, 0, 0, 0, 0, 0x07}},
        KeyTextCase{"PairStartingWithNonDigitReadsZero", u"G7", {}},
        KeyTextCase{"LineFeedIsDropped", u"\n7", {0, 0, 0, 0, 0, 0, 0, 0x07}},
        KeyTextCase{"TabIsDropped", u"7\t", {0, 0, 0, 0, 0, 0, 0, 0x07}},
        KeyTextCase{"CarriageReturnIsNotDropped", u"\r7", {}},
        // Enter after the eighth digit: CR LF take the places of characters 9 and 10.
        KeyTextCase{"KeyOnTwoLinesMisaligns",
                    u"01234567\r\n89ABCDEF",
                    {0xCD, 0xAB, 0x89, 0x00, 0x67, 0x45, 0x23, 0x01}}),
    RowName());

// The command line's reading: 16 digits and nothing else, so that a mistyped key is refused
// rather than read as another; what it takes, the field reads alike.
TEST(StrictKeyTextTest, TakesSixteenDigitsOnly) {
  for (const std::string_view text : {"0123456789ABCDEF", "0123456789abcdef", "0123456789AbCdEf"}) {
    EXPECT_EQ(ReadStrictKeyBytes(text), kCounting) << text;
  }
  EXPECT_EQ(ReadStrictKeyBytes("FFFFFFFFFFFFFFFF"),
            (HashKey{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  const std::string_view refused[] = {"",
                                      "0123456789ABCDE",
                                      "0123456789ABCDEF0",
                                      "0123456789ABCDEF\n",
                                      "0123456789ABCDEF\r\n",
                                      " 0123456789ABCDE",
                                      "01234567 89ABCDE",
                                      "0123456789ABCDEG",
                                      "G123456789ABCDEF",
                                      "0x23456789ABCDEF",
                                      "-123456789ABCDEF",
                                      "0123456789ABCDE\xEF",
                                      {"0123456789ABCDE\0", 16}};
  for (const std::string_view text : refused) {
    EXPECT_EQ(ReadStrictKeyBytes(text), std::nullopt) << text;
  }
}

TEST(StrictKeyTextTest, AgreesWithTheFieldsReading) {
  for (const std::string_view text : {"FEDCBA9876543210", "00000000000000A0", "7fffffffffffff01"}) {
    const std::u16string wide(text.begin(), text.end());
    EXPECT_EQ(ReadStrictKeyBytes(text), ReadKeyBytes(wide)) << text;
  }
}

TEST(RemoveBlanksTest, KeepsEverythingButSpaces) {
  EXPECT_EQ(RemoveBlanks(u" 0123 4567\t89AB\r\n"), u"01234567\t89AB\r\n");
}

}  // namespace
}  // namespace zorvane
