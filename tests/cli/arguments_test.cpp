#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <climits>

#include "cli/cli_error.h"
#include "row_name.h"

namespace zorvane {
namespace {

constexpr CommandShape kShape{"find",
                              {Option::Key, Option::PassPhrase, Option::Format, Option::Count}};
constexpr CommandShape kPhraseShape{"key", {}, true};

// The values given, by option.
std::map<Option, std::string> ValuesOf(const Arguments& arguments) {
  std::map<Option, std::string> values;
  for (const OptionRow& row : OptionTable()) {
    if (const auto value = arguments.Value(row.option)) values[row.option] = *value;
  }
  return values;
}

struct ReadCase {
  const char* name;
  std::vector<std::string> words;
  bool phrase;  // read as key's words, where the phrase's first word ends the options
  std::map<Option, std::string> values;
  std::vector<std::string> operands;
  std::vector<std::size_t> places;
  std::optional<Option> answer = std::nullopt;
};

class ReadArgumentsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadArgumentsTest, SortsTheWords) {
  const ReadCase& c = GetParam();
  const Arguments arguments = ReadArguments(c.words, c.phrase ? kPhraseShape : kShape);
  EXPECT_EQ(ValuesOf(arguments), c.values);
  std::vector<std::string> operands;
  std::vector<std::size_t> places;
  for (const Operand& operand : arguments.operands) {
    operands.push_back(operand.text);
    places.push_back(operand.place);
  }
  EXPECT_EQ(operands, c.operands);
  EXPECT_EQ(places, c.places);
  EXPECT_EQ(arguments.answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReadArgumentsTest,
    testing::Values(
        ReadCase{
            "ValueAsNextWord", {"--key", "-h", "BAG"}, false, {{Option::Key, "-h"}}, {"BAG"}, {3}},
        ReadCase{"ValueAfterEquals",
                 {"--format=--key", "BAG"},
                 false,
                 {{Option::Format, "--key"}},
                 {"BAG"},
                 {2}},
        ReadCase{"EmptyValue",
                 {"--pass-phrase=", "My", "Words"},
                 false,
                 {{Option::PassPhrase, ""}},
                 {"My", "Words"},
                 {2, 3}},
        ReadCase{
            "DashAloneIsAnOperand", {"-", "--key", "-"}, false, {{Option::Key, "-"}}, {"-"}, {1}},
        ReadCase{
            "DoubleDashEndsOptions", {"--", "--key", "-h"}, false, {}, {"--key", "-h"}, {2, 3}},
        ReadCase{"OptionsAfterOperands",
                 {"BAG", "--count", "--key", "x"},
                 false,
                 {{Option::Key, "x"}},
                 {"BAG"},
                 {1}},
        ReadCase{"HelpEndsTheReading",
                 {"--key", "x", "--help", "--bogus"},
                 false,
                 {{Option::Key, "x"}},
                 {},
                 {},
                 Option::Help},
        ReadCase{"ShortVersion", {"-V", "--bogus"}, false, {}, {}, {}, Option::Version},
        ReadCase{"PhraseTakesEveryLaterWord",
                 {"my", "-h", "--", "--bogus"},
                 true,
                 {},
                 {"my", "-h", "--", "--bogus"},
                 {1, 2, 3, 4}},
        ReadCase{"HelpBeforeThePhrase", {"-h", "my"}, true, {}, {}, {}, Option::Help}),
    RowName());

struct RefusedCase {
  const char* name;
  std::vector<std::string> words;
  bool phrase;
  std::string message;
};

class RefusedArgumentsTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArgumentsTest, SaysWhichWordByItsPlace) {
  const RefusedCase& c = GetParam();
  try {
    ReadArguments(c.words, c.phrase ? kPhraseShape : kShape);
    ADD_FAILURE() << "accepted";
  } catch (const CliError& error) {
    EXPECT_EQ(error.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Words, RefusedArgumentsTest,
    testing::Values(
        RefusedCase{"NearOption",
                    {"--key", "x", "--fromat=csv"},
                    false,
                    "the 3rd word after 'find' is not an option of find; did you mean --format?"},
        RefusedCase{"SwappedLetters",
                    {"--cuont"},
                    false,
                    "the 1st word after 'find' is not an option of find; did you mean --count?"},
        RefusedCase{"FarOption",
                    {"--MySecretPhrase"},
                    false,
                    "the 1st word after 'find' is not an option of find (see --help)"},
        RefusedCase{"OptionOfAPhrase",
                    {"-MySecret-Phrase"},
                    true,
                    "the 1st word after 'key' is not an option of key; a phrase that starts "
                    "with '-' goes after --"},
        RefusedCase{"HelpMisspelt",
                    {"--hepl"},
                    true,
                    "the 1st word after 'key' is not an option of key; did you mean --help?"},
        // Help, the version and "--" stand as whole words: with a value, each is a word no
        // command takes.
        RefusedCase{"HelpWithAValue",
                    {"--help=x"},
                    false,
                    "the 1st word after 'find' is not an option of find; did you mean --help?"},
        RefusedCase{"EndOfOptionsWithAValue",
                    {"--=x"},
                    false,
                    "the 1st word after 'find' is not an option of find (see --help)"},
        RefusedCase{"OptionOfAnotherCommand",
                    {"--years", "2020"},
                    false,
                    "the 1st word after 'find' is not an option of find (see --help)"},
        RefusedCase{"GivenTwice",
                    {"--key", "x", "--key=y"},
                    false,
                    "--key is given twice; give each option once"},
        RefusedCase{
            "FlagWithValue", {"--count=2"}, false, "--count takes no value; write it alone"},
        RefusedCase{"MissingValue",
                    {"BAG", "--key"},
                    false,
                    "--key needs a value, as the next word or after --key="}),
    RowName());

TEST(ReadArgumentsTest, AFlagIsGivenWithoutAValue) {
  const Arguments arguments = ReadArguments({"--count", "BAG"}, kShape);
  EXPECT_TRUE(arguments.Has(Option::Count));
  EXPECT_FALSE(arguments.Has(Option::Format));
  EXPECT_EQ(arguments.Value(Option::Count), std::nullopt);
}

TEST(WordPlaceTest, CountsInEnglish) {
  const std::pair<std::size_t, const char*> places[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},
      {12, "12th"}, {13, "13th"}, {21, "21st"}, {112, "112th"}, {123, "123rd"}};
  for (const auto& [place, ordinal] : places) {
    EXPECT_EQ(WordPlace("code", place), "the " + std::string(ordinal) + " word after 'code'");
  }
}

TEST(NearestNameTest, OffersOnlyANameALetterOrTwoAway) {
  constexpr std::string_view kCommands[] = {"key", "code", "find"};
  constexpr std::string_view kOptions[] = {"--year", "--years", "--format"};
  EXPECT_EQ(NearestName("fnd", kCommands), "find");
  EXPECT_EQ(NearestName("kye", kCommands), "key");
  EXPECT_EQ(NearestName("cod", kCommands), "code");
  EXPECT_EQ(NearestName("fond", kCommands), "find");
  EXPECT_EQ(NearestName("fd", kCommands), std::nullopt);  // two away from a short name
  EXPECT_EQ(NearestName("search", kCommands), std::nullopt);
  EXPECT_EQ(NearestName("--yeas", kOptions), "--year");  // the first of two as near
  EXPECT_EQ(NearestName("--yaers", kOptions), "--years");
  EXPECT_EQ(NearestName("--form", kOptions), "--format");
  EXPECT_EQ(NearestName("--fo", kOptions), std::nullopt);
  EXPECT_EQ(NearestName("", kCommands), std::nullopt);
}

TEST(WholeNumberTest, ReadsDigitsAloneAndOverflowsToTheLargest) {
  EXPECT_EQ(WholeNumber("0"), 0);
  EXPECT_EQ(WholeNumber("0042"), 42);
  EXPECT_EQ(WholeNumber("2147483647"), INT_MAX);
  EXPECT_EQ(WholeNumber("2147483648"), INT_MAX);
  EXPECT_EQ(WholeNumber("99999999999999999999999"), INT_MAX);
  for (const char* text : {"", "-1", "+1", " 1", "1 ", "1.5", "1e3", "0x10", "２"}) {
    EXPECT_EQ(WholeNumber(text), std::nullopt) << text;
  }
}

TEST(ReadRangeTest, ReadsOneNumberOrTwo) {
  EXPECT_EQ(ReadRange("3"), (std::pair{3, 3}));
  EXPECT_EQ(ReadRange("5-3"), (std::pair{5, 3}));
  EXPECT_EQ(ReadRange("0-4294967296"), (std::pair{0, INT_MAX}));
  for (const char* text : {"", "-", "3-", "-3", "1-2-3", "a-b", "1 - 2"}) {
    EXPECT_EQ(ReadRange(text), std::nullopt) << text;
  }
}

TEST(ReadMinuteTest, ReadsBothSpellingsAndNothingElse) {
  EXPECT_EQ(ReadMinute("2014-01-05T13:07"), (CivilMinute{2014, 1, 5, 13, 7}));
  EXPECT_EQ(ReadMinute("0000-02-30 99:99"), (CivilMinute{0, 2, 30, 99, 99}));
  for (const char* text : {"2014-1-05T13:07", "2014-01-05t13:07", "2014-01-05T13:07:00",
                           "2014-01-05T13-07", "2014-01-05T+3:07", "2014/01/05   13:07"}) {
    EXPECT_EQ(ReadMinute(text), std::nullopt) << text;
  }
}

TEST(ReadWhenTest, ReadsAMinuteADayNowAndToday) {
  constexpr CivilMinute kNow = {2014, 1, 5, 13, 7};
  const auto when = [&](const char* text) {
    const std::optional<When> read = ReadWhen(text, kNow);
    return read ? std::optional(std::pair{read->first, read->last}) : std::nullopt;
  };
  EXPECT_EQ(when("2026-02-03T04:05"),
            (std::pair{CivilMinute{2026, 2, 3, 4, 5}, CivilMinute{2026, 2, 3, 4, 5}}));
  EXPECT_EQ(when("2026-02-03"),
            (std::pair{CivilMinute{2026, 2, 3, 0, 0}, CivilMinute{2026, 2, 3, 23, 59}}));
  EXPECT_EQ(when("now"), (std::pair{kNow, kNow}));
  EXPECT_EQ(when("today"),
            (std::pair{CivilMinute{2014, 1, 5, 0, 0}, CivilMinute{2014, 1, 5, 23, 59}}));
  for (const char* text : {"", "Now", "yesterday", "2026-2-3", "2026-02-3x", "20260203",
                           "2026-02-03T", "2026-02-03 "}) {
    EXPECT_EQ(when(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace zorvane
