// find's sequences, weekdays and batches against the minutes one by one, in every format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "fixtures.h"
#include "row_name.h"
#include "timecode/span_reference.h"

namespace zorvane {
namespace {

const std::string kKey(kCountingKey.begin(), kCountingKey.end());
constexpr const char* kFormats[] = {"text", "iso", "csv", "json"};

// The options that give the span, as a person would write them.
std::vector<std::string> SpanWords(const SearchSpan& span) {
  std::vector<std::string> words;
  const bool wholeMonths =
      span.first == CivilMinute{span.first.year, span.firstMonth, 1, 0, 0} &&
      span.last == CivilMinute{span.last.year, span.lastMonth,
                               DaysInMonth(span.last.year, span.lastMonth), 23, 59};
  if (wholeMonths) {
    words = {"--years", std::to_string(span.first.year) + "-" + std::to_string(span.last.year),
             "--months", std::to_string(span.firstMonth) + "-" + std::to_string(span.lastMonth)};
  } else {
    words = {"--from", std::string(FormatIsoMinute(span.first).view()), "--to",
             std::string(FormatIsoMinute(span.last).view())};
  }
  if (span.hours.first != 0 || span.hours.last != 23) {
    words.push_back("--hours");
    words.push_back(std::to_string(span.hours.first) + "-" + std::to_string(span.hours.last));
  }
  if (span.weekdays) {
    constexpr const char* kDays[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    std::string days;
    for (int d = 0; d < 7; ++d) {
      if (!span.weekdays->Has(static_cast<Weekday>(d))) continue;
      if (!days.empty()) days += ',';
      days += kDays[d];
    }
    words.push_back("--weekdays");
    words.push_back(days);
  }
  return words;
}

// The words of a query: a gap only where it is not the minute that triads in a row stand apart.
std::string QueryText(const Sequence& sequence) {
  std::string text = ToString(sequence.first);
  for (const SequenceStep& step : sequence.next) {
    if (step.gap.least != 1 || step.gap.most != 1) {
      text.append(" +").append(std::to_string(step.gap.least));
      if (step.gap.most != step.gap.least) text.append("..").append(std::to_string(step.gap.most));
    }
    text.append(" ").append(ToString(step.triad));
  }
  return text;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What find prints of combinations, written here apart from the program's writers. A batch
// gives `line`, and `columns` is its longest query's length.
std::string Lines(const std::vector<CivilMinute>& minutes, std::size_t length,
                  std::string_view format, std::size_t columns,
                  std::optional<std::size_t> line = std::nullopt) {
  std::string text;
  const std::string number = line ? std::to_string(*line) : "";
  for (std::size_t c = 0; c < minutes.size(); c += length) {
    std::vector<std::string> parts;
    for (std::size_t i = c; i < c + length; ++i) {
      parts.emplace_back(format == "text" ? FormatDateText(minutes[i]).view()
                                          : FormatIsoMinute(minutes[i]).view());
    }
    if (format == "json") {
      text += line ? "{\"line\":" + number + "," : std::string("{");
      if (length == 1) {
        text += "\"minute\":\"" + parts[0] + "\"}\n";
      } else {
        text += "\"minutes\":[";
        for (std::size_t i = 0; i < parts.size(); ++i)
          text.append(i ? ",\"" : "\"").append(parts[i]).append("\"");
        text += "]}\n";
      }
      continue;
    }
    const std::string between = format == "text" ? "\t" : format == "iso" ? " " : ",";
    std::string row = line && format == "csv" ? number + "," : "";
    for (std::size_t i = 0; i < parts.size(); ++i) row.append(i ? between : "").append(parts[i]);
    if (format == "csv") row += std::string(columns - length, ',');
    text += row + "\n";
  }
  return text;
}

std::string CsvHeader(std::size_t columns, bool batch) {
  std::string header = batch ? "line," : "";
  if (columns == 1) return header + "minute\n";
  for (std::size_t i = 1; i <= columns; ++i) {
    header.append(i > 1 ? ",minute" : "minute").append(std::to_string(i));
  }
  return header + "\n";
}

class FindSequenceTest : public testing::TestWithParam<SequenceCase> {};

// Across a year's end and leap days, with gaps of every width, weekdays around 1900 and 2100
// and years whose pattern repeats, in every format and counted.
TEST_P(FindSequenceTest, PrintsWhatTheMinutesOneByOneGive) {
  const SequenceCase& c = GetParam();
  const Sequence sequence = SequenceOf(c, kCountingKeyBytes);
  const std::vector<CivilMinute> expected =
      CombinationsByHand(StampedByHand(c.span, kCountingKeyBytes, &sequence), sequence);
  std::vector<std::string> args = {"find", "-k", kKey};
  for (const std::string& word : SpanWords(c.span)) args.push_back(word);
  const std::vector<std::string> query = WordsOf(QueryText(sequence));
  for (const char* format : kFormats) {
    std::vector<std::string> words = args;
    words.insert(words.end(), {"--format", format});
    words.insert(words.end(), query.begin(), query.end());
    const CliRun run = RunWith(words);
    EXPECT_EQ(run.status, expected.empty() ? 1 : 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string header =
        std::string(format) == "csv" ? CsvHeader(sequence.size(), false) : "";
    EXPECT_EQ(run.out, header + Lines(expected, sequence.size(), format, sequence.size()))
        << format;
  }
  args.push_back("--count");
  args.insert(args.end(), query.begin(), query.end());
  EXPECT_EQ(RunWith(args).out, std::to_string(expected.size() / sequence.size()) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Spans, FindSequenceTest, testing::ValuesIn(SequenceCases()), RowName());

// One triad alone prints as find always has, whatever way the search takes.
TEST(FindSequenceTest, OneTriadOnEveryWeekdayPrintsAsOnAnyDay) {
  for (const char* format : kFormats) {
    const std::vector<std::string> span = {"find", "-k",         kKey, "--from", "2026-01-05",
                                           "--to", "2026-01-11", "-f", format};
    std::vector<std::string> any = span, every = span;
    any.push_back("BAG");
    every.insert(every.end(), {"--weekdays", "mon-sun", "BAG"});
    const CliRun anyDay = RunWith(any);
    EXPECT_EQ(anyDay.status, 0);
    EXPECT_EQ(RunWith(every).out, anyDay.out) << format;
  }
}

// A batch: its queries' results in their order, each named by its line; the lines that are no
// query told on standard error by their numbers, the rest answered, and status 2 at the end.
class FindBatchTest : public testing::Test {
 protected:
  const SearchSpan span_ = Within({2015, 12, 30, 0, 0}, {2016, 3, 1, 23, 59}, {22, 1});
  std::vector<std::string> SpanArgs() const {
    std::vector<std::string> args = {"find", "--key", kKey};
    for (const std::string& word : SpanWords(span_)) args.push_back(word);
    return args;
  }
  Sequence Made(std::vector<CivilMinute> stamped, std::vector<Gap> gaps) const {
    return SequenceOf({"", span_, std::move(stamped), std::move(gaps)}, kCountingKeyBytes);
  }
};

TEST_F(FindBatchTest, AnswersEachQueryInTheOrderOfItsLine) {
  const std::vector<Sequence> queries = {
      Made({{2015, 12, 31, 23, 50}, {2016, 1, 1, 0, 5}}, {{10, 20}}),
      Made({{2016, 2, 28, 23, 10}}, {}),
      Made({{2016, 2, 28, 23, 58}, {2016, 2, 29, 0, 2}, {2016, 2, 29, 1, 0}}, {{1, 5}, {30, 90}}),
      Made({{2016, 1, 9, 22, 0}, {2016, 1, 9, 22, 1}}, {{1, 1}}),
  };
  // Each query's line, among comments, blank lines, CR LF and lines that are no query.
  const std::string batch = "# from the spreadsheet\r\n" + QueryText(queries[0]) + "\r\n\n" +
                            "SOT\n" + QueryText(queries[1]) + "\n  \t \n" + "BAG +0 TOK\n" + "\t" +
                            QueryText(queries[2]) + " \n" + "+5 BAG\n" + "B\xffG\n" +
                            QueryText(queries[3]) + "\n   # indented, a comment too\n";
  const std::size_t lines[] = {2, 5, 8, 11};
  const std::string refusals =
      "zorvane-cli: line 4 of the batch: Invalid Triad: the first letter must be a consonant: "
      "B C D F G H J K L M N P R T V W X Z\n"
      "zorvane-cli: line 7 of the batch: its 2nd word is not a gap of 1 to 527040 minutes\n"
      "zorvane-cli: line 9 of the batch: its 1st word is a gap, which stands between two "
      "triads\n"
      "zorvane-cli: line 10 of the batch: Invalid Triad: a triad is three letters, consonant, "
      "vowel, consonant\n";
  std::vector<std::vector<CivilMinute>> expected;
  const std::vector<Stamped> minutes = StampedByHand(span_, kCountingKeyBytes);
  for (const Sequence& query : queries) expected.push_back(CombinationsByHand(minutes, query));
  for (const char* format : kFormats) {
    std::string out = std::string(format) == "csv" ? CsvHeader(3, true) : "";
    for (std::size_t q = 0; q < queries.size(); ++q) {
      if (std::string(format) == "text" || std::string(format) == "iso") {
        out += "# line " + std::to_string(lines[q]) + "\n";
      }
      out += Lines(expected[q], queries[q].size(), format, 3, lines[q]);
    }
    std::vector<std::string> args = SpanArgs();
    args.insert(args.end(), {"--format", format, "--batch", "-"});
    const CliRun run = RunWith(args, batch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, out) << format;
    EXPECT_EQ(run.err, refusals);
  }
  std::string counts;
  for (std::size_t q = 0; q < queries.size(); ++q) {
    counts += std::to_string(lines[q]) + "," +
              std::to_string(expected[q].size() / queries[q].size()) + "\n";
  }
  std::vector<std::string> args = SpanArgs();
  args.insert(args.end(), {"-c", "--batch=-"});
  const CliRun run = RunWith(args, batch);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, counts);
  EXPECT_EQ(run.err, refusals);
  for (const auto& e : expected) EXPECT_FALSE(e.empty());
}

TEST_F(FindBatchTest, StatusSaysWhetherAnyQueryMatched) {
  std::vector<std::string> args = SpanArgs();
  args.insert(args.end(), {"-c", "--batch", "-"});
  const CliRun some = RunWith(args, "BAG\nBAG +1 BAG +1 BAG\n");
  EXPECT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out.substr(0, 2), "1,");
  const CliRun none = RunWith(args, "BAG +1 BAG +1 BAG +1 BAG\n# nothing else\n");
  EXPECT_EQ(none.status, 1) << none.err;
  EXPECT_EQ(none.out, "1,0\n");
  EXPECT_EQ(RunWith(args, "").status, 1);
}

TEST(FindBatchRefusalTest, AskedForInOnePlaceOnly) {
  const std::string key = kKey;
  EXPECT_NE(
      RunWith({"find", "-k", key, "--batch", "-", "BAG"}).err.find("stands in place of TRIAD"),
      std::string::npos);
  EXPECT_NE(
      RunWith({"find", "-k", "-", "--batch", "-"}, key + "\n").err.find("both read standard input"),
      std::string::npos);
  const CliRun missing = RunWith({"find", "-k", key, "--batch", "/nonexistent/queries.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("the file of --batch cannot be read: "), std::string::npos);
  EXPECT_EQ(missing.err.find("queries"), std::string::npos);  // the name typed is never shown
}

// A wrong word of a query is named by its place, and a refused triad by its wrong place.
struct RefusalCase {
  const char* name;
  std::vector<std::string> query;
  std::string message;
};

class QueryRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(QueryRefusalTest, SaysWhatIsWrongWithoutShowingIt) {
  std::vector<std::string> args = {"find", "-k", kKey};
  args.insert(args.end(), GetParam().query.begin(), GetParam().query.end());
  const CliRun run = RunWith(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "zorvane-cli: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryRefusalTest,
    testing::Values(
        RefusalCase{"FirstPlace",
                    {"SOT"},
                    "Invalid Triad: the first letter must be a consonant: "
                    "B C D F G H J K L M N P R T V W X Z"},
        RefusalCase{"LowerCaseUpperCasedFirst",
                    {"sot"},
                    "Invalid Triad: the first letter must be a consonant: "
                    "B C D F G H J K L M N P R T V W X Z"},
        RefusalCase{"MiddlePlace",
                    {"BWB"},
                    "Invalid Triad: the middle letter must be a vowel: A E I O U Y"},
        RefusalCase{"LastPlace",
                    {"BAY"},
                    "Invalid Triad: the last letter must be a consonant: "
                    "B C D F G H J K L M N P R T V W X Z"},
        RefusalCase{"Length",
                    {"BAGS"},
                    "Invalid Triad: a triad is three letters, consonant, vowel, consonant"},
        RefusalCase{"InASequence",
                    {"BAG", "+5", "TWX"},
                    "Invalid Triad in the 5th word after 'find': the middle letter must be a "
                    "vowel: A E I O U Y"},
        RefusalCase{"GapFirst",
                    {"+5", "BAG"},
                    "the 3rd word after 'find' is a gap, which stands between two triads"},
        RefusalCase{"GapLast",
                    {"BAG", "+5"},
                    "the 4th word after 'find' is a gap, which stands between two triads"},
        RefusalCase{"TwoGaps",
                    {"BAG", "+5", "+6", "TOK"},
                    "the 5th word after 'find' is a gap, which stands between two triads"},
        RefusalCase{"GapOfNothing",
                    {"BAG", "+", "TOK"},
                    "the 4th word after 'find' is not a gap written +N or +N..M, in minutes, as "
                    "+7 or +5..10"},
        RefusalCase{"GapNotANumber",
                    {"BAG", "+5..x", "TOK"},
                    "the 4th word after 'find' is not a gap written +N or +N..M, in minutes, as "
                    "+7 or +5..10"},
        RefusalCase{"GapTooLong",
                    {"BAG", "+1..527041", "TOK"},
                    "the 4th word after 'find' is not a gap of 1 to 527040 minutes"},
        RefusalCase{"GapBackwards",
                    {"BAG", "+10..5", "TOK"},
                    "the 4th word after 'find' runs backwards; write the shorter gap first, as "
                    "+5..10"}),
    RowName());

}  // namespace
}  // namespace zorvane
