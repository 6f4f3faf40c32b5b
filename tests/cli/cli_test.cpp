#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>

#include "cli/cli_run.h"
#include "cli/failing_output.h"
#include "fixtures.h"
#include "key/pass_phrase.h"
#include "key/utf8.h"
#include "row_name.h"
#include "timecode/timecode.h"

namespace zorvane {
namespace {

constexpr CivilMinute kNow = kTestNow;

struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;     // the whole of standard output
  std::string errHas;  // a part of the one line on standard error
};

class CliTest : public testing::TestWithParam<CliCase> {};

TEST_P(CliTest, PrintsAndExitsAsDocumented) {
  const CliCase& c = GetParam();
  const CliRun run = RunWith(c.args, c.input);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out, c.out);
  if (c.errHas.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("zorvane-cli: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

const std::string kZero = "0000000000000000";

std::string VersionOut() {
  return "zorvane-cli 1.00\nCopyright (c) 2026 The Zorvane developers\n"
         "MIT License: free to use, change and share; no warranty (see LICENSE).\n";
}
// February 2014 under the zero key never shows KEV (worked out minute by minute apart from
// this program); 5 January 2014 13:07 is LON under it.

INSTANTIATE_TEST_SUITE_P(
    Commands, CliTest,
    testing::Values(
        CliCase{"KeyOfPhrase", {"key", "hello"}, "", 0, "92C997A5C2B80E00\n", ""},
        CliCase{"KeyJoinsWordsWithBlanks", {"key", "a", ""}, "", 0, "B95223B2807A1006\n", ""},
        CliCase{"KeyReadsOneLine", {"key"}, "line\r\nmore\n", 0, "C1B303C867E0F9AB\n", ""},
        CliCase{"KeyAfterDoubleDash", {"key", "--", "hello"}, "", 0, "92C997A5C2B80E00\n", ""},
        CliCase{"KeyOfUtf8Phrase", {"key", "\xc3\xa9"}, "", 0, "9CB22B73093AA5F4\n", ""},
        CliCase{"KeyOfEmptyLine", {"key"}, "\n", 2, "", "empty"},
        // Characters outside Windows-1252 count as '?': said once, the key printed all the same.
        CliCase{"KeyWarnsOfQuestionMarks",
                {"key", "\u043f\u0430\u0440\u043e\u043b\u044c"},
                "",
                0,
                *DeriveKey(u"??????") + "\n",
                "zorvane-cli: warning: 6 characters of the pass phrase are outside Windows-1252 "
                "and count as '?', so phrases that differ only in such characters give the same "
                "key\n"},
        CliCase{"KeyWarnsOfOneQuestionMark",
                {"key", "-"},
                "\u20ac\u0100\n",
                0,
                *DeriveKey(u"\u20ac?") + "\n",
                "zorvane-cli: warning: 1 character of the pass phrase is outside Windows-1252 and "
                "counts as '?'"},
        CliCase{
            "PassPhraseWarnsOfQuestionMarks",
            {"code", "--pass-phrase", "\xf0\x9f\x98\x80", "-f", "iso", "2014-01-05T13:07"},
            "",
            0,
            "2014-01-05T13:07 " +
                ToString(ComputeTriad(PackMinute({2014, 1, 5, 13, 7}), *DeriveKeyBytes(u"??"))) +
                "\n",
            "2 characters of the pass phrase are outside Windows-1252"},
        CliCase{"QuestionMarksTypedAreNoWarning",
                {"key", "who? me?"},
                "",
                0,
                *DeriveKey(u"who? me?") + "\n",
                ""},
        CliCase{"KeyWithoutInput", {"key"}, "", 2, "", "standard input"},
        CliCase{"CodeOfMinute", {"code", "--key", kZero, "2014-01-05T13:07"}, "", 0, "LON\n", ""},
        CliCase{"CodeWithBlankForm",
                {"code", "--key=" + kZero, "2014-01-05 13:07", "2014-01-05T13:07"},
                "",
                0,
                "LON\nLON\n",
                ""},
        CliCase{"CodeOfNow", {"code", "--key", kZero}, "", 0, "LON\n", ""},
        CliCase{"CodeKeyFromInput",
                {"code", "--key", "-", "2016-12-31T23:59"},
                "0123456789abcdef\n",
                0,
                "HEB\n",
                ""},
        CliCase{"CodeOfPassPhraseKey",
                {"code", "--pass-phrase", "hello", "2014-01-05T13:07"},
                "",
                0,
                "DOR\n",
                ""},
        CliCase{"CodeOnCenturyLeapDay",
                {"code", "--key", kZero, "2100-02-29T00:00"},
                "",
                0,
                "DAC\n",
                ""},
        CliCase{"CodeRejectsDayOutsideCalendar",
                {"code", "--key", kZero, "2026-02-30T00:00"},
                "",
                2,
                "",
                "not a minute"},
        CliCase{"CodeRejectsShape", {"code", "--key", kZero, "2026-2-3T00:00"}, "", 2, "", "YYYY"},
        CliCase{"ShortKeyRejected",
                {"code", "--key", "123", "2014-01-05T13:07"},
                "",
                2,
                "",
                "exactly 16 hexadecimal digits"},
        CliCase{"KeyWithBlankRejected",
                {"code", "--key", "00000000 0000000", "2014-01-05T13:07"},
                "",
                2,
                "",
                "exactly 16"},
        CliCase{"NoKeyRejected", {"code", "2014-01-05T13:07"}, "", 2, "", "--key"},
        CliCase{"BothSecretsRejected",
                {"code", "--key", kZero, "--pass-phrase", "x"},
                "",
                2,
                "",
                "are both given; give one of them"},
        CliCase{"FindNoMatch", {"find", "--key", kZero, "--months", "2-2", "KEV"}, "", 1, "", ""},
        CliCase{"FindInvalidTriad",
                {"find", "--key", kZero, "--year", "99999", "BQB"},
                "",
                2,
                "",
                "zorvane-cli: Invalid Triad: the middle letter must be a vowel: A E I O U Y\n"},
        CliCase{"FindInvalidYear",
                {"find", "--key", kZero, "--years", "2000-10000", "BAG"},
                "",
                2,
                "",
                "zorvane-cli: the years must be whole numbers from 0 to 9999\n"},
        CliCase{"FindUnreadableYear",
                {"find", "--key", kZero, "--year", "20x6", "BAG"},
                "",
                2,
                "",
                "zorvane-cli: the year must be a whole number from 0 to 9999\n"},
        CliCase{"FindYearBeyondTheCalendar",
                {"find", "--key", kZero, "--year", "10000", "BAG"},
                "",
                2,
                "",
                "the year must be a whole number from 0 to 9999"},
        CliCase{"FindInvalidMonth",
                {"find", "--key", kZero, "--months", "0-3", "BAG"},
                "",
                2,
                "",
                "zorvane-cli: the months must be whole numbers from 1 to 12\n"},
        CliCase{"FindNeedsATriad", {"find", "--key", kZero}, "", 2, "", "needs a triad"},
        CliCase{"UnknownOptionNearAKnownOne",
                {"find", "--kye", kZero, "BAG"},
                "",
                2,
                "",
                "zorvane-cli: the 1st word after 'find' is not an option of find; did you mean "
                "--key?\n"},
        CliCase{"UnknownCommandNearAKnownOne",
                {"fnid"},
                "",
                2,
                "",
                "zorvane-cli: unknown command; did you mean 'find'?\n"},
        CliCase{"UnknownCommand",
                {"search"},
                "",
                2,
                "",
                "zorvane-cli: unknown command; the first word is a command: key, code or find (see "
                "--help)\n"},
        CliCase{"OptionInPlaceOfTheCommand",
                {"--kye", kZero, "find"},
                "",
                2,
                "",
                "zorvane-cli: unknown option; the first word is a command"},
        CliCase{"Version", {"--version"}, "", 0, VersionOut(), ""},
        CliCase{"ShortVersion", {"-V"}, "", 0, VersionOut(), ""},
        CliCase{"HelpAfterDoubleDashIsAPhrase",
                {"key", "--", "--help"},
                "",
                0,
                "20F12C00F7438BA2\n",
                ""}),
    RowName());

const std::string kCounting(kCountingKey.begin(), kCountingKey.end());
// The first two BAG minutes of 2014 under the counting key (see FindTest below).
const std::vector<std::string> kMorning = {
    "find", "--key", kCounting, "--from", "2014-01-01T00:00", "--to", "2014-01-01T10:00"};

std::vector<std::string> Morning(std::vector<std::string> more) {
  std::vector<std::string> args = kMorning;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, CliTest,
    testing::Values(
        CliCase{"KeyDashReadsInput", {"key", "-"}, "hello\n", 0, "92C997A5C2B80E00\n", ""},
        CliCase{"KeyUnknownOption",
                {"key", "--bogus"},
                "",
                2,
                "",
                "the 1st word after 'key' is not an option of key; a phrase that starts with '-' "
                "goes after --"},

        CliCase{
            "KeyPhraseAfterDoubleDash", {"key", "--", "--bogus"}, "", 0, "76A1801E8C1B946D\n", ""},
        CliCase{"LatinOneByteIsNotUtf8", {"key", "\xe9"}, "", 2, "", "not valid UTF-8"},
        CliCase{"StrayByteIsNotUtf8", {"key", "\xff"}, "", 2, "", "not valid UTF-8"},
        CliCase{"InputPhraseNotUtf8",
                {"code", "--pass-phrase", "-"},
                "\xe9\n",
                2,
                "",
                "pass phrase on standard input is not valid UTF-8"},
        CliCase{"TriadNotUtf8", {"find", "--key", kZero, "B\xffG"}, "", 2, "", "Invalid Triad"},
        CliCase{"SecretLongerThanTheCap",
                {"key"},
                std::string(70000, 'a'),
                2,
                "",
                "longer than 65,536 characters"},
        CliCase{"EndlessZeros",
                {"code", "--key", "-"},
                std::string(70000, '\0'),
                2,
                "",
                "key on standard input is longer than 65,536 characters"},
        CliCase{"WrongMinuteNamedByItsPlace",
                {"code", "--pass-phrase=", "My", "Secret", "Words"},
                "",
                2,
                "",
                "zorvane-cli: the 2nd word after 'code' is not a minute written "
                "YYYY-MM-DDTHH:MM, a day YYYY-MM-DD, now or today\n"},
        CliCase{"MinuteOutsideTheCalendarNamedByItsPlace",
                {"code", "--key", kZero, "2014-01-05T13:07", "2026-02-30T00:00"},
                "",
                2,
                "",
                "the 4th word after 'code' is not a minute of the calendar"},
        CliCase{"WrongFromNamedByItsOption",
                {"find", "--key", kZero, "--from", "2014/01/01", "--to", "2014-01-02T00:00", "BAG"},
                "",
                2,
                "",
                "--from is not a minute written YYYY-MM-DDTHH:MM"},
        CliCase{"OneMonth",
                {"find", "--key", kZero, "--year", "2014", "--months", "2", "KEV"},
                "",
                1,
                "",
                ""},
        CliCase{"OneYear",
                {"find", "--key", kZero, "--years", "2014", "--months", "2", "KEV"},
                "",
                1,
                "",
                ""},
        CliCase{"OverflowingYearIsOutOfRange",
                {"find", "--key", kZero, "--years", "0-4294967296", "BAG"},
                "",
                2,
                "",
                "the years must be whole numbers from 0 to 9999"},
        CliCase{"OverflowingYearAloneIsOutOfRange",
                {"find", "--key", kZero, "--year", "99999999999999999999", "BAG"},
                "",
                2,
                "",
                "the year must be a whole number from 0 to 9999"},
        CliCase{"YearsBackwards",
                {"find", "--key", kZero, "--years", "2026-2020", "BAG"},
                "",
                2,
                "",
                "--years runs backwards"},
        CliCase{"MonthsBackwards",
                {"find", "--key", kZero, "--months", "5-3", "BAG"},
                "",
                2,
                "",
                "--months runs backwards"},
        CliCase{"YearsExampleIsARange",
                {"find", "--key", kZero, "--years", "20x6", "BAG"},
                "",
                2,
                "",
                "as 2020-2026"},
        CliCase{"FromWithoutTo",
                {"find", "--key", kZero, "--from", "2014-01-01T00:00", "BAG"},
                "",
                2,
                "",
                "--from and --to go together"},
        CliCase{"FromAfterTo",
                {"find", "--key", kZero, "--from", "2014-01-02T00:00", "--to", "2014-01-01T00:00",
                 "BAG"},
                "",
                2,
                "",
                "--from is after --to"},
        CliCase{"FromInPlaceOfYear",
                {"find", "--key", kZero, "--year", "2014", "--from", "2014-01-01T00:00", "--to",
                 "2014-01-02T00:00", "BAG"},
                "",
                2,
                "",
                "stand in place of"},
        CliCase{"FromBeyondTheYears",
                {"find", "--key", kZero, "--from", "9999-12-31T00:00", "--to", "1000-01-01T00:00",
                 "BAG"},
                "",
                2,
                "",
                "--from is after --to"},
        CliCase{"HoursOutsideTheDay",
                {"find", "--key", kZero, "--hours", "9-24", "BAG"},
                "",
                2,
                "",
                "as 9-17"},
        CliCase{"UnknownFormat",
                {"code", "--key", kZero, "--format", "xml"},
                "",
                2,
                "",
                "text, iso, csv or json"},
        CliCase{"CountOrFormat", Morning({"--count", "--format", "csv", "BAG"}), "", 2, "",
                "are both given; give one of them"},
        CliCase{"CountTakesNoValue", Morning({"--count=2", "BAG"}), "", 2, "", "takes no value"},
        CliCase{"ShortForms",
                {"find", "-k", kCounting, "-y", "2014", "-m", "1", "-f", "iso", "-c", "bag"},
                "",
                2,
                "",
                "--format and --count are both given"},
        CliCase{"ShortFormsTakeAValueJoinedOn",
                {"find", "-k" + kCounting, "-y2014", "-m1", "-c", "bag"},
                "",
                0,
                RunWith({"find", "--key", kCounting, "--year", "2014", "--months", "1", "--count",
                         "bag"})
                    .out,
                ""},
        CliCase{"ShortAndLongFormAreOneOption",
                {"find", "-k", kCounting, "--key", kCounting, "bag"},
                "",
                2,
                "",
                "--key is given twice"},
        CliCase{"ShortFlagTakesNoValue",
                {"find", "-k", kCounting, "-c=1", "bag"},
                "",
                2,
                "",
                "--count takes no value"},
        CliCase{"KeyAndItsFileRefused",
                {"find", "-k", kCounting, "--key-file", "k.txt", "bag"},
                "",
                2,
                "",
                "--key and --key-file are both given; give one of them"},
        CliCase{"ShortHelp", {"-h"}, "", 0, std::string(RunWith({"--help"}).out), ""},
        CliCase{"HelpAsAnOptionOfACommand",
                {"find", "--key", kZero, "--help", "--bogus"},
                "",
                0,
                std::string(RunWith({"--help"}).out),
                ""}),
    RowName());

// Each format of the same results: LON is the zero key's triad of 2014-01-05 13:07, and the
// morning's BAG minutes are 03:16 and 09:55.
INSTANTIATE_TEST_SUITE_P(
    Formats, CliTest,
    testing::Values(
        CliCase{"CodeIso",
                {"code", "--key", kZero, "--format", "iso", "2014-01-05T13:07"},
                "",
                0,
                "2014-01-05T13:07 LON\n",
                ""},
        CliCase{"CodeCsv",
                {"code", "--key", kZero, "--format=csv", "2014-01-05 13:07"},
                "",
                0,
                "minute,triad\n2014-01-05T13:07,LON\n",
                ""},
        CliCase{"CodeJsonOfNow",
                {"code", "--key", kZero, "--format", "json"},
                "",
                0,
                "{\"minute\":\"2014-01-05T13:07\",\"triad\":\"LON\"}\n",
                ""},
        CliCase{"FindText", Morning({"bag"}), "", 0, "2014/01/01   03:16\n2014/01/01   09:55\n",
                ""},
        CliCase{"FindIso", Morning({"--format", "iso", "bag"}), "", 0,
                "2014-01-01T03:16\n2014-01-01T09:55\n", ""},
        CliCase{"FindCsv", Morning({"--format", "csv", "bag"}), "", 0,
                "minute\n2014-01-01T03:16\n2014-01-01T09:55\n", ""},
        CliCase{"FindJson", Morning({"--format", "json", "bag"}), "", 0,
                "{\"minute\":\"2014-01-01T03:16\"}\n{\"minute\":\"2014-01-01T09:55\"}\n", ""},
        CliCase{"FindCount", Morning({"--count", "bag"}), "", 0, "2\n", ""},
        CliCase{"FindCountOfNone", Morning({"--count", "--hours", "4-8", "bag"}), "", 1, "0\n", ""},
        CliCase{"FindWithinHours", Morning({"--hours", "9", "bag"}), "", 0, "2014/01/01   09:55\n",
                ""},
        CliCase{"FromAndToIncluded",
                {"find", "--key", kCounting, "--from", "2014-01-01T03:16", "--to",
                 "2014-01-01T09:55", "bag"},
                "",
                0,
                "2014/01/01   03:16\n2014/01/01   09:55\n",
                ""}),
    RowName());

// A terminal on standard input: the secret is asked for on standard error and typed unseen.
// Every reader of a secret counts it alike, in characters (UTF-16 code units) without its line
// break, as the windows do: taken at the limit, refused one past it.
struct SecretLimitCase {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the phrase as an argument
  std::string phrase;             // UTF-8
  std::string lineBreak;          // after the phrase on standard input
  bool taken;
};

class SecretLimitTest : public testing::TestWithParam<SecretLimitCase> {};

TEST_P(SecretLimitTest, OneLimitForEveryReader) {
  const SecretLimitCase& c = GetParam();
  std::vector<std::string> args = c.args;
  std::string input = c.phrase + c.lineBreak;
  for (std::string& word : args) {
    if (word == "@") {
      word = c.phrase;
      input.clear();
    }
  }
  const CliRun run = RunWith(args, input);
  if (c.taken) {
    const auto phrase = DecodeUtf8(c.phrase);
    ASSERT_TRUE(phrase);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, *DeriveKey(*phrase) + "\n");
  } else {
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("longer than 65,536 characters"), std::string::npos) << run.err;
  }
}

std::string Repeated(std::string_view unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, SecretLimitTest,
    testing::Values(
        SecretLimitCase{"InputAtTheLimitWithLineFeed", {"key"}, Repeated("a", 65536), "\n", true},
        SecretLimitCase{"InputAtTheLimitWithCrLf", {"key"}, Repeated("a", 65536), "\r\n", true},
        SecretLimitCase{
            "InputTwoByteLettersAtTheLimit", {"key"}, Repeated("\u00e9", 65536), "\n", true},
        SecretLimitCase{"InputOnePast", {"key"}, Repeated("a", 65537), "\n", false},
        SecretLimitCase{
            "InputTwoByteLettersOnePast", {"key"}, Repeated("\u00e9", 65537), "", false},
        SecretLimitCase{
            "InputPairsAtTheLimit", {"key", "-"}, Repeated("\U0001F600", 32768), "\n", true},
        SecretLimitCase{"ArgumentAtTheLimit", {"key", "@"}, Repeated("a", 65536), "", true},
        SecretLimitCase{"ArgumentOnePast", {"key", "@"}, Repeated("a", 65537), "", false},
        SecretLimitCase{"OptionOnePast",
                        {"code", "--pass-phrase", "@", "2014-01-05T13:07"},
                        Repeated("\u00e9", 65537),
                        "",
                        false}),
    RowName());

TEST(SecretPromptTest, AsksOnStandardErrorWithTheEchoOff) {
  std::istringstream in("hello\n");
  std::ostringstream out, err;
  std::vector<bool> echo;
  CliContext context{in, out, err, kNow, [&](bool on) { echo.push_back(on); }};
  EXPECT_EQ(RunCli({"key"}, context), 0);
  EXPECT_EQ(out.str(), "92C997A5C2B80E00\n");
  EXPECT_EQ(err.str(), "Pass phrase: \n");
  EXPECT_EQ(echo, (std::vector<bool>{false, true}));

  std::istringstream key("0000000000000000\n");
  std::ostringstream codes, prompt;
  CliContext keyed{key, codes, prompt, kNow, [](bool) {}};
  EXPECT_EQ(RunCli({"code", "--key", "-", "2014-01-05T13:07"}, keyed), 0);
  EXPECT_EQ(codes.str(), "LON\n");
  EXPECT_EQ(prompt.str(), "Key: \n");
}

TEST(WriteErrorTest, StopsAtTheFirstFailedWriteAndSaysWhy) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"find", "--key", kCounting, "--years", "0-300", "BAG"},
        std::vector<std::string>{"key", "hello"}}) {
    FailingOutput disk(ENOSPC);
    std::istringstream in;
    std::ostream out(&disk);
    std::ostringstream err;
    CliContext context{in, out, err, kNow};
    EXPECT_EQ(RunCli(args, context), 2);
    EXPECT_EQ(err.str(), "zorvane-cli: the output could not be written: " +
                             std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_EQ(disk.writes, 1) << args.front();
  }
}

// A search's lines, from the same key and months in both spellings of the key.
class FindTest : public testing::Test {
 protected:
  std::string Run(std::vector<std::string> args, int expectedStatus = 0) {
    const auto run = RunWith(args);
    EXPECT_EQ(run.status, expectedStatus) << run.err;
    return run.out;
  }
};

TEST_F(FindTest, ListsTheMatchingMinutesInTimeOrder) {
  const std::string lines =
      Run({"find", "--key", kCounting, "--year", "2014", "--months", "1-1", "bag"});
  EXPECT_EQ(lines.substr(0, 38), "2014/01/01   03:16\n2014/01/01   09:55\n");
  std::istringstream each(lines);
  std::string line, previous;
  while (std::getline(each, line)) {
    EXPECT_LT(previous, line);
    previous = line;
  }
}

TEST_F(FindTest, YearRangesAndDefaultsCoverTheSameMinutes) {
  const std::string byYear = Run({"find", "--pass-phrase", "hello", "--year", "2013", "TOK"}) +
                             Run({"find", "--pass-phrase", "hello", "TOK"});
  EXPECT_EQ(Run({"find", "--pass-phrase", "hello", "--years", "2013-2014", "--months", "1-12", "--",
                 "TOK"}),
            byYear);
}

// Years 128 apart repeat, and a range is searched on several threads: neither may change a
// byte of what a search year by year prints.
TEST_F(FindTest, LongRangesPrintWhatEachYearPrints) {
  std::string byYear;
  for (int year = 0; year <= 260; ++year) {
    byYear += RunWith({"find", "--key", kCounting, "--year", std::to_string(year), "--months", "2",
                       "--hours", "22-1", "--format", "iso", "TOK"})
                  .out;
  }
  EXPECT_EQ(Run({"find", "--key", kCounting, "--years", "0-260", "--months", "2", "--hours", "22-1",
                 "--format", "iso", "TOK"}),
            byYear);
}

TEST_F(FindTest, FromAndToCrossYears) {
  const std::string lastDays = Run({"find", "--key", kCounting, "--from", "2015-12-29T00:00",
                                    "--to", "2015-12-31T23:59", "BAG"});
  const std::string firstDays = Run({"find", "--key", kCounting, "--from", "2016-01-01T00:00",
                                     "--to", "2016-01-03T23:59", "BAG"});
  EXPECT_FALSE(lastDays.empty());
  EXPECT_FALSE(firstDays.empty());
  EXPECT_EQ(Run({"find", "--key", kCounting, "--from", "2015-12-29T00:00", "--to",
                 "2016-01-03T23:59", "BAG"}),
            lastDays + firstDays);
}

TEST_F(FindTest, HelpStandsWhereAnOptionDoes) {
  EXPECT_EQ(Run({"find", "--key", kCounting, "--help"}).rfind("Usage:", 0), 0u);
  EXPECT_EQ(Run({"--help"}), Run({"key", "-h"}));
  EXPECT_EQ(Run({"--version"}), Run({"code", "--format", "csv", "-V"}));
}

// A word that an option takes as its value is that value, whatever it looks like: the search
// under the phrase "-h" is the search under that phrase's key.
TEST_F(FindTest, AValueIsNeverReadAsHelpOrAnOption) {
  for (const std::string phrase : {"-h", "--help", "--years", "-V"}) {
    std::string key = Run({"key", "--", phrase});
    key.pop_back();
    const std::vector<std::string> span = {"--year", "2014", "--months", "1", "BAG"};
    std::vector<std::string> byPhrase = {"find", "--pass-phrase", phrase};
    std::vector<std::string> byKey = {"find", "--key", key};
    byPhrase.insert(byPhrase.end(), span.begin(), span.end());
    byKey.insert(byKey.end(), span.begin(), span.end());
    const std::string lines = Run(byPhrase);
    EXPECT_EQ(lines, Run(byKey)) << phrase;
    EXPECT_NE(lines.find("2014/01/0"), std::string::npos) << phrase;
  }
}

// Once the phrase has begun, every later word is part of it, as after "--".
TEST_F(FindTest, EveryWordAfterThePhrasesFirstBelongsToIt) {
  const std::vector<std::vector<std::string>> phrases = {
      {"Y+w", "-JE"}, {"a", "--help"}, {"my", "-V", "words"}, {"x", "--", "y"}, {"-", "-h"}};
  for (const std::vector<std::string>& phrase : phrases) {
    std::vector<std::string> plain = {"key"}, ended = {"key", "--"};
    plain.insert(plain.end(), phrase.begin(), phrase.end());
    ended.insert(ended.end(), phrase.begin(), phrase.end());
    const std::string key = Run(plain);
    EXPECT_EQ(key.size(), 17u) << phrase.front();
    EXPECT_EQ(key, Run(ended)) << phrase.front();
  }
}

// No message shows a word the user typed, unless it is a known command or option: wherever a
// secret lands by mistake, the line on standard error names its place instead.
class SecretNeverShownTest : public testing::TestWithParam<CliCase> {};

TEST_P(SecretNeverShownTest, TheMessageNamesThePlaceOnly) {
  const CliCase& c = GetParam();
  const CliRun run = RunWith(c.args, c.input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.find("S3cret"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Phr4se"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Places, SecretNeverShownTest,
    testing::Values(
        CliCase{"AsTheCommand", {"S3cret"}, "", 2, "", "unknown command"},
        CliCase{"AsAnOptionOfKey", {"key", "-MyS3cret-Phr4se"}, "", 2, "", "1st word after 'key'"},
        CliCase{"AsAnOptionOfFind",
                {"find", "--key", "0000000000000000", "--S3cret=Phr4se", "BAG"},
                "",
                2,
                "",
                "3rd word after 'find'"},
        CliCase{"AsAMinute",
                {"code", "--pass-phrase=", "My", "S3cret", "Phr4se"},
                "",
                2,
                "",
                "2nd word after 'code'"},
        CliCase{"AsTheKey", {"code", "--key", "S3cret-Phr4se"}, "", 2, "", "16 hexadecimal"},
        CliCase{"AsATriad",
                {"find", "--key", "0000000000000000", "S3cret"},
                "",
                2,
                "",
                "Invalid Triad"},
        CliCase{"AsAYear",
                {"find", "--key", "0000000000000000", "--year", "S3cret", "BAG"},
                "",
                2,
                "",
                "the year must be"},
        CliCase{"AsTheFormat",
                {"code", "--key", "0000000000000000", "--format", "S3cret"},
                "",
                2,
                "",
                "--format must be"},
        CliCase{
            "OnStandardInput", {"code", "--key", "-"}, "S3cret Phr4se\n", 2, "", "16 hexadecimal"}),
    RowName());

TEST(NoWordsTest, ShowsTheShortUsageOnStandardError) {
  const CliRun run = RunWith({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Usage: zorvane-cli key", 0), 0u) << run.err;
  // A line for key, two each for code and find, whose key options wrap, and the pointer to --help.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 6) << run.err;
  EXPECT_NE(run.err.find("See --help"), std::string::npos) << run.err;
}

TEST(HelpTest, EndsWithSixExamples) {
  const std::string help = RunWith({"--help"}).out;
  const std::size_t examples = help.find("\nExamples:\n");
  ASSERT_NE(examples, std::string::npos);
  std::istringstream lines(help.substr(examples + 11));
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("zorvane-cli ") != std::string::npos) ++commands;
  }
  EXPECT_EQ(commands, 6);
}

// The text between quotes after `lead` in the line, with printf's \n as a line break.
std::string Quoted(const std::string& line, std::size_t lead) {
  const std::string quoted = line.substr(lead, line.find('\'', lead) - lead);
  std::string text;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const bool lineBreak = quoted.compare(i, 2, "\\n") == 0;
    text.push_back(lineBreak ? '\n' : quoted[i]);
    if (lineBreak) ++i;
  }
  return text;
}

// Each example of --help runs as it says: a command after "  " or after "echo '...' | " or
// "printf '...' | ", whose text is its standard input; where the line under it says what it
// prints, it prints that, the lines joined with " and ".
TEST(HelpTest, ExamplesRunAsTheySay) {
  const std::string help = RunWith({"--help"}).out;
  std::istringstream lines(help.substr(help.find("\nExamples:\n") + 11));
  int ran = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("zorvane-cli ");
    if (at == std::string::npos) continue;
    std::string input;
    if (const std::size_t echo = line.find("echo '"); echo != std::string::npos && echo < at) {
      input = Quoted(line, echo + 6) + "\n";
    }
    if (const std::size_t print = line.find("printf '"); print != std::string::npos && print < at) {
      input = Quoted(line, print + 8);
    }
    std::istringstream words(line.substr(at + 12));
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    const CliRun run = RunWith(args, input);
    EXPECT_EQ(run.status, 0) << line << "\n" << run.err;
    EXPECT_NE(run.out, "") << line;
    std::string says;
    std::getline(lines, says);
    if (const std::size_t prints = says.find("rints "); prints != std::string::npos) {
      const std::size_t start = prints + 6;
      const std::string said =
          says.substr(start, std::min(says.find(" (", start), says.rfind('.')) - start);
      std::string printed;
      for (std::size_t from = 0; from <= said.size();) {
        const std::size_t end = std::min(said.find(" and ", from), said.size());
        printed.append(said, from, end - from).push_back('\n');
        from = end + 5;
      }
      EXPECT_EQ(run.out, printed) << line;
    }
    ++ran;
  }
  EXPECT_EQ(ran, 6);
}

// A secret's file gives what the secret given otherwise gives, and a phrase's file is warned of
// as a phrase is.
TEST(SecretFileOptionTest, GivesTheKeyOfItsFirstLine) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("zorvane-cli-secret-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  const auto write = [&](const char* name, const std::string& bytes) {
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    // Its owner's alone, and writable, so that Windows lets it be removed.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file.string();
  };
  const std::string keyFile = write("key", kCounting + "\r\n");
  const std::string phraseFile = write("phrase", "\u043f\u0430\u0440\u043e\u043b\u044c\nnext\n");
  const std::vector<std::string> span = {"--year", "2014", "--months", "1", "BAG"};
  const auto find = [&](std::vector<std::string> key) {
    key.insert(key.begin(), "find");
    key.insert(key.end(), span.begin(), span.end());
    return RunWith(key);
  };
  const CliRun byFile = find({"--key-file", keyFile});
  EXPECT_EQ(byFile.status, 0) << byFile.err;
  EXPECT_EQ(byFile.out, find({"--key", kCounting}).out);
  EXPECT_EQ(byFile.err, "");
  const CliRun byPhraseFile = find({"--pass-phrase-file", phraseFile});
  const CliRun byPhrase = find({"-p", "\u043f\u0430\u0440\u043e\u043b\u044c"});
  EXPECT_EQ(byPhraseFile.out, byPhrase.out);
  EXPECT_EQ(byPhraseFile.err, byPhrase.err);
  EXPECT_NE(byPhrase.err.find("6 characters of the pass phrase"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// The last catch: what no command expects still ends in one line and status 2, and says
// nothing of the words.
class ThrowingOutput : public std::streambuf {
 public:
  explicit ThrowingOutput(std::exception_ptr what) : what_(std::move(what)) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize) override { std::rethrow_exception(what_); }
  int_type overflow(int_type) override { std::rethrow_exception(what_); }

 private:
  std::exception_ptr what_;
};

TEST(LastCatchTest, TurnsAnyFailureIntoOneLineAndStatusTwo) {
  const std::pair<std::exception_ptr, std::string> failures[] = {
      {std::make_exception_ptr(std::bad_alloc()),
       "zorvane-cli: there is not enough memory for this run\n"},
      {std::make_exception_ptr(std::logic_error("S3cret")),
       "zorvane-cli: an unexpected failure ended the run; this is a fault of zorvane-cli\n"},
      {std::make_exception_ptr(42),
       "zorvane-cli: an unexpected failure ended the run; this is a fault of zorvane-cli\n"}};
  for (const auto& [what, message] : failures) {
    ThrowingOutput broken(what);
    std::istringstream in;
    std::ostream out(&broken);
    out.exceptions(std::ios::badbit);  // so that the stream passes on what its buffer throws
    std::ostringstream err;
    CliContext context{in, out, err, kNow};
    EXPECT_EQ(RunCli({"key", "S3cret"}, context), 2);
    EXPECT_EQ(err.str(), message);
  }
}

}  // namespace
}  // namespace zorvane
