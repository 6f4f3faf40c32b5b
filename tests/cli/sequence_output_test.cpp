#include "cli/sequence_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zorvane {
namespace {

constexpr OutputFormat kFormats[] = {OutputFormat::Text, OutputFormat::Iso, OutputFormat::Csv,
                                     OutputFormat::Json};

template <class Write>
std::string Written(const Write& write) {
  std::ostringstream text;
  {
    OutputWriter out(text);
    write(out);
  }
  return text.str();
}

// One triad alone is written as find has always written a minute.
TEST(WriteCombinationTest, OneMinuteIsFindsLine) {
  const CivilMinute minute{7, 2, 29, 0, 9};
  for (const OutputFormat format : kFormats) {
    const CombinationLayout layout{format, 1, false};
    EXPECT_EQ(Written([&](OutputWriter& out) {
                out.Write(CombinationHeader(layout));
                WriteCombination(out, layout, {&minute, 1}, 0);
              }),
              Written([&](OutputWriter& out) {
                out.Write(FindHeader(format));
                WriteFoundMinute(out, format, minute);
              }));
  }
}

// A run of codes, copied from its first line, is what each minute's own line would be.
TEST(WriteCodeRunTest, EachLineIsItsMinutesOwn) {
  std::vector<Triad> triads;
  for (int i = 0; i < 125; ++i) {
    triads.push_back({"BCD"[i % 3], "AEI"[i % 3], "XYZ"[i % 3] == 'Y' ? 'W' : "XYZ"[i % 3]});
  }
  for (const OutputFormat format : kFormats) {
    for (const CivilMinute& first :
         {CivilMinute{0, 1, 1, 0, 0}, CivilMinute{9999, 12, 31, 21, 55}}) {
      std::ostringstream expected;
      {
        OutputWriter out(expected);
        CivilMinute m = first;
        for (std::size_t i = 0;
             i < triads.size() && m.hour * 60 + m.minute >= first.hour * 60 + first.minute; ++i) {
          const std::string triad(triads[i].begin(), triads[i].end());
          if (format == OutputFormat::Text) {
            out.Write(std::string(FormatDateText(m).view()) + "   " + triad + "\n");
          } else {
            WriteCode(out, format, m, triads[i]);
          }
          m.minute = (m.minute + 1) % 60;
          if (m.minute == 0) ++m.hour;
        }
      }
      const std::size_t room = static_cast<std::size_t>(1440 - first.hour * 60 - first.minute);
      const std::span<const Triad> run(triads.data(), std::min(room, triads.size()));
      EXPECT_EQ(Written([&](OutputWriter& out) { WriteCodeRun(out, format, first, run); }),
                expected.str());
    }
  }
}

TEST(WriteCombinationTest, ABatchNamesTheLineAndKeepsItsColumns) {
  const CivilMinute minutes[] = {{2014, 1, 5, 13, 7}, {2014, 1, 5, 13, 14}};
  const auto line = [&](OutputFormat format, std::size_t count) {
    return Written([&](OutputWriter& out) {
      const CombinationLayout layout{format, 3, true};
      out.Write(CombinationHeader(layout));
      WriteQueryMark(out, layout, 12);
      WriteCombination(out, layout, {minutes, count}, 12);
    });
  };
  EXPECT_EQ(line(OutputFormat::Text, 2), "# line 12\n2014/01/05   13:07\t2014/01/05   13:14\n");
  EXPECT_EQ(line(OutputFormat::Iso, 1), "# line 12\n2014-01-05T13:07\n");
  EXPECT_EQ(line(OutputFormat::Csv, 2),
            "line,minute1,minute2,minute3\n12,2014-01-05T13:07,2014-01-05T13:14,\n");
  EXPECT_EQ(line(OutputFormat::Json, 1), "{\"line\":12,\"minute\":\"2014-01-05T13:07\"}\n");
  EXPECT_EQ(line(OutputFormat::Json, 2),
            "{\"line\":12,\"minutes\":[\"2014-01-05T13:07\",\"2014-01-05T13:14\"]}\n");
}

}  // namespace
}  // namespace zorvane
