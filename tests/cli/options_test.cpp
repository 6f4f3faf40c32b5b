#include "cli/options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "cli/usage.h"

namespace zorvane {
namespace {

TEST(OptionTableTest, FindsEachOptionByEitherSpellingAndNothingElse) {
  std::set<std::string_view> spellings;
  for (const OptionRow& row : OptionTable()) {
    EXPECT_EQ(FindOption(row.name), row.option) << row.name;
    EXPECT_TRUE(spellings.insert(row.name).second) << row.name;
    if (!row.shortName.empty()) {
      EXPECT_EQ(FindOption(row.shortName), row.option) << row.shortName;
      EXPECT_TRUE(spellings.insert(row.shortName).second) << row.shortName;
    }
  }
  for (const char* word : {"", "-", "---", "--Key", "--key=", "-H", "key", "--yea"}) {
    EXPECT_EQ(FindOption(word), std::nullopt) << word;
  }
}

TEST(OptionTableTest, WritesOptionsAsSynopsesAndSentencesDo) {
  EXPECT_EQ(Synopsis(Option::Year), "--year Y");
  EXPECT_EQ(Synopsis(Option::Count), "--count");
  EXPECT_EQ(Names({Option::Year, Option::Years, Option::Months}, "and"),
            "--year, --years and --months");
  EXPECT_EQ(Names({Option::Format, Option::Count}, "or"), "--format or --count");
  EXPECT_EQ(Names({Option::Help}, "or"), "--help");
  EXPECT_EQ(WithCalendarYears("FIRST_YEAR-LAST_YEAR, from FIRST_YEAR"), "0-9999, from 0");
}

TEST(OptionTableTest, GroupsAreWrittenAsTheirBracketsSay) {
  constexpr OptionSet kEither[] = {{Option::Key}, {Option::PassPhrase}};
  constexpr OptionSet kSpan[] = {{Option::Year}, {Option::To, Option::From}};
  constexpr OptionSet kOne[] = {{Option::Count}};
  EXPECT_EQ(GroupSynopsis({true, kEither}), "(--key HEX | --pass-phrase TEXT)");
  EXPECT_EQ(GroupSynopsis({false, kSpan}), "[--year Y | --from WHEN --to WHEN]");
  EXPECT_EQ(GroupSynopsis({true, kOne}), "--count");
  EXPECT_EQ(GroupSynopsis({false, kOne}), "[--count]");
}

// The usage's prose and examples name options in words of their own: each must still be one.
TEST(UsageTest, NamesNoOptionTheTableLacks) {
  for (const std::string& usage : {Usage(), ShortUsage()}) {
    std::istringstream words(usage);
    for (std::string word; words >> word;) {
      const std::size_t start = word.find_first_not_of("[('");
      if (start == std::string::npos || word.compare(start, 2, "--") != 0) continue;
      const std::size_t end = word.find_first_of(")]'.,;=", start);
      const std::string option = word.substr(start, end - start);
      if (option == "--") continue;
      EXPECT_TRUE(FindOption(option)) << option;
    }
  }
}

TEST(UsageTest, KeepsToItsWidth) {
  std::istringstream lines(Usage() + ShortUsage());
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), kUsageWidth) << line;
}

}  // namespace
}  // namespace zorvane
