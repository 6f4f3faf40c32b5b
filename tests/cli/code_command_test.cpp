// code's spans and days against the minutes one by one, in every format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "fixtures.h"
#include "timecode/span_reference.h"

namespace zorvane {
namespace {

const std::string kKey(kCountingKey.begin(), kCountingKey.end());

// code's line of a minute of a span, written here apart from the program's writers.
std::string SpanLine(const Stamped& s, std::string_view format) {
  const std::string triad = ToString(s.triad);
  const std::string iso(FormatIsoMinute(s.minute).view());
  if (format == "text") return std::string(FormatDateText(s.minute).view()) + "   " + triad + "\n";
  if (format == "iso") return iso + " " + triad + "\n";
  if (format == "csv") return iso + "," + triad + "\n";
  return "{\"minute\":\"" + iso + "\",\"triad\":\"" + triad + "\"}\n";
}

struct SpanCase {
  std::vector<std::string> options;
  SearchSpan span;
};

TEST(CodeSpanTest, PrintsEveryMinutesCodeInTimeOrder) {
  const SpanCase cases[] = {
      {{"--from", "2015-12-31T23:58", "--to", "2016-01-01T00:02"},
       Within({2015, 12, 31, 23, 58}, {2016, 1, 1, 0, 2})},
      {{"--from", "2100-02-27", "--to", "2100-03-01", "--hours", "23-0", "--weekdays", "mon-sun"},
       Within({2100, 2, 27, 0, 0}, {2100, 3, 1, 23, 59}, {23, 0}, kEveryWeekday)},
      {{"--from", "1899-12-29T12:00", "--to", "1900-01-02", "--weekdays", "fri-mon"},
       Within({1899, 12, 29, 12, 0}, {1900, 1, 2, 23, 59}, {},
              WeekdaySet::Range(Weekday::Friday, Weekday::Monday))},
  };
  for (const SpanCase& c : cases) {
    const std::vector<Stamped> minutes = StampedByHand(c.span, kCountingKeyBytes);
    ASSERT_FALSE(minutes.empty());
    for (const char* format : {"text", "iso", "csv", "json"}) {
      std::string expected = std::string(format) == "csv" ? "minute,triad\n" : "";
      for (const Stamped& s : minutes) expected += SpanLine(s, format);
      std::vector<std::string> args = {"code", "-k", kKey, "-f", format};
      args.insert(args.end(), c.options.begin(), c.options.end());
      const CliRun run = RunWith(args);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, expected) << c.options[1] << " " << format;
    }
  }
}

TEST(CodeSpanTest, ASpanWithoutMinutesPrintsNone) {
  // 5 January 2026 is a Monday.
  const CliRun run = RunWith({"code", "-k", kKey, "--from", "2026-01-05", "--to", "2026-01-05",
                              "--weekdays", "sat,sun", "-f", "csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "minute,triad\n");
  EXPECT_EQ(run.err, "");
}

// A day stands for each of its minutes; now and today for the current minute and day.
TEST(CodeWhenTest, ADayIsEachOfItsMinutes) {
  const CliRun day = RunWith({"code", "-k", kKey, "-f", "iso", "2014-01-05"});
  const CliRun span =
      RunWith({"code", "-k", kKey, "-f", "iso", "--from", "2014-01-05", "--to", "2014-01-05"});
  EXPECT_EQ(day.status, 0);
  EXPECT_EQ(std::count(day.out.begin(), day.out.end(), '\n'), 1440);
  EXPECT_EQ(day.out, span.out);
  EXPECT_EQ(RunWith({"code", "-k", kKey, "-f", "iso", "today"}).out, day.out);
  EXPECT_EQ(RunWith({"code", "-k", kKey, "now"}).out, RunWith({"code", "-k", kKey}).out);
  EXPECT_EQ(RunWith({"code", "-k", kKey, "-f", "iso", "now"}).out, "2014-01-05T13:07 KAJ\n");
}

TEST(CodeSpanTest, SpanOptionsGoTogether) {
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--from", "2014-01-05", "--to", "2014-01-06", "2014-01-05T13:07"},
       "--from and --to stand in place of WHEN"},
      {{"--hours", "9-17"}, "--hours and --weekdays go with --from and --to"},
      {{"--weekdays", "mon", "2014-01-05T13:07"}, "--hours and --weekdays go with --from and --to"},
      {{"--from", "2014-01-05"}, "--from and --to go together"},
      {{"--from", "2014-01-06", "--to", "2014-01-05"}, "--from is after --to"},
  };
  for (const auto& [options, message] : refused) {
    std::vector<std::string> args = {"code", "-k", kKey};
    args.insert(args.end(), options.begin(), options.end());
    const CliRun run = RunWith(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace zorvane
