#include "timecode/triad_check.h"

#include <gtest/gtest.h>

#include "row_name.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

struct FaultCase {
  const char* name;
  std::u16string text;
  std::optional<TriadFault> fault;
};

class TriadFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(TriadFaultTest, NamesTheFirstWrongPlace) {
  const std::optional<TriadFault> fault = FindTriadFault(GetParam().text);
  ASSERT_EQ(fault.has_value(), GetParam().fault.has_value());
  if (!fault) return;
  EXPECT_EQ(fault->wrongLength, GetParam().fault->wrongLength);
  if (!fault->wrongLength) {
    EXPECT_EQ(fault->place, GetParam().fault->place);
  }
}

constexpr TriadFault kLength = {true, TriadPlace::First};

INSTANTIATE_TEST_SUITE_P(
    Texts, TriadFaultTest,
    testing::Values(
        FaultCase{"Valid", u"BAG", std::nullopt},
        FaultCase{"SNotAConsonantOfTheTable", u"SOT", TriadFault{false, TriadPlace::First}},
        FaultCase{"QInNoTable", u"BQB", TriadFault{false, TriadPlace::Middle}},
        FaultCase{"YOnlyAVowel", u"BAY", TriadFault{false, TriadPlace::Last}},
        FaultCase{"WOnlyAConsonant", u"BWB", TriadFault{false, TriadPlace::Middle}},
        FaultCase{"FirstOfTwoWrongPlaces", u"AAA", TriadFault{false, TriadPlace::First}},
        FaultCase{"LowerCase", u"bag", TriadFault{false, TriadPlace::First}},
        FaultCase{"BeyondAscii", u"B\u0100G", TriadFault{false, TriadPlace::Middle}},
        FaultCase{"Long", u"BAGS", kLength}, FaultCase{"Short", u"BA", kLength},
        FaultCase{"Empty", u"", kLength}),
    RowName());

// The rule told place by place is the rule the search applies.
TEST(TriadFaultTest, RefusesExactlyWhatParseTriadRefuses) {
  const std::u16string characters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZaz0 ?\u00c4\u0142\u4e2d";
  for (const char16_t a : characters) {
    for (const char16_t b : characters) {
      for (const char16_t c : characters) {
        const std::u16string text = {a, b, c};
        ASSERT_EQ(FindTriadFault(text).has_value(), !ParseTriad(text).has_value());
      }
    }
  }
}

TEST(LettersAllowedTest, ListsEachPlacesLettersOnce) {
  EXPECT_EQ(LettersAllowed(TriadPlace::First), "BCDFGHJKLMNPRTVWXZ");
  EXPECT_EQ(LettersAllowed(TriadPlace::Middle), "AEIOUY");
  EXPECT_EQ(LettersAllowed(TriadPlace::Last), "BCDFGHJKLMNPRTVWXZ");
}

}  // namespace
}  // namespace zorvane
