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

struct ReadingCase {
  const char* name;
  std::u16string text;
  bool empty;
  int digitsRead, pairsNotHex;
  bool restIgnored;
  bool exact;
};

class KeyTextReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(KeyTextReadingTest, TellsHowTheTextIsRead) {
  const ReadingCase& c = GetParam();
  const KeyTextReading reading = DescribeKeyText(c.text);
  EXPECT_EQ(reading.empty, c.empty);
  EXPECT_EQ(reading.digitsRead, c.digitsRead);
  EXPECT_EQ(reading.pairsNotHex, c.pairsNotHex);
  EXPECT_EQ(reading.restIgnored, c.restIgnored);
  EXPECT_EQ(reading.Exact(), c.exact);
  // An exact text reads as the command line's strict reading of its 16 digits.
  if (c.exact) {
    const std::string digits(c.text.begin(), c.text.begin() + 16);
    EXPECT_EQ(ReadStrictKeyBytes(digits), ReadKeyBytes(c.text));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeyTextReadingTest,
    testing::Values(
        ReadingCase{"SixteenDigits", u"0123456789abcdef", false, 16, 0, false, true},
        ReadingCase{"SixteenDigitsAndCrLf", u"0123456789ABCDEF\r\n", false, 16, 0, false, true},
        ReadingCase{"SixteenDigitsAndLf", u"0123456789ABCDEF\n", false, 16, 0, false, true},
        ReadingCase{"Empty", u"", true, 0, 0, false, false},
        ReadingCase{"EightDigits", u"0123ABCD", false, 8, 0, false, false},
        ReadingCase{"OddLength", u"ABC", false, 3, 0, false, false},
        ReadingCase{"NoDigitAtAll", u"GHIJKLMNOPQRSTUV", false, 0, 8, false, false},
        ReadingCase{"DigitThenLetterReadsOne", u"7G0123456789ABCD", false, 15, 1, false, false},
        ReadingCase{"LetterThenDigitReadsNone", u"G70123456789ABCD", false, 14, 1, false, false},
        ReadingCase{"OnTwoLines", u"01234567\r\n89ABCDEF", false, 14, 1, true, false},
        ReadingCase{"SeventeenDigits", u"0123456789ABCDEF0", false, 16, 0, true, false},
        // Tab into the field and typing appended a second key to the first.
        ReadingCase{"TwoKeys", u"E1E7FB569DD949C60123456789ABCDEF", false, 16, 0, true, false},
        ReadingCase{"TwoLineBreaks", u"0123456789ABCDEF\r\n\r\n", false, 16, 0, true, false},
        ReadingCase{"LineBreakAlone", u"\r\n", false, 0, 1, false, false}),
    RowName());

TEST(RemoveBlanksTest, KeepsEverythingButSpaces) {
  EXPECT_EQ(RemoveBlanks(u" 0123 4567\t89AB\r\n"), u"01234567\t89AB\r\n");
}

}  // namespace
}  // namespace zorvane
