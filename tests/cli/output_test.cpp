#include "cli/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>

#include "cli/cli_error.h"
#include "cli/failing_output.h"
#include "row_name.h"

namespace zorvane {
namespace {

struct WriteErrorCase {
  const char* name;
  int error;
  std::string message;
};

class WriteErrorTest : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteErrorTest, SaysWhyAtTheFirstFailedWriteOnly) {
  FailingOutput failing(GetParam().error);
  std::ostream out(&failing);
  {
    OutputWriter writer(out);
    writer.Write("2014/01/05   13:07\n");
    try {
      writer.Flush();
      ADD_FAILURE() << "no error";
    } catch (const CliError& error) {
      EXPECT_EQ(error.what(), GetParam().message);
    }
    writer.Write("more\n");
    writer.Flush();  // what failed once is not tried again, nor reported twice
  }
  EXPECT_EQ(failing.writes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WriteErrorTest,
    testing::Values(
        WriteErrorCase{"ClosedPipe", EPIPE,
                       "the output could not be written: its reader closed the pipe"},
        WriteErrorCase{"FullDisk", ENOSPC,
                       "the output could not be written: " + std::string(std::strerror(ENOSPC))},
        WriteErrorCase{"NoReason", 0, "the output could not be written: it was refused"}),
    RowName());

TEST(OutputTest, WritesEachFormatsLines) {
  std::ostringstream text;
  {
    OutputWriter out(text);
    const CivilMinute minute{14, 1, 5, 3, 7};
    for (const OutputFormat format :
         {OutputFormat::Text, OutputFormat::Iso, OutputFormat::Csv, OutputFormat::Json}) {
      out.Write(FindHeader(format));
      WriteFoundMinute(out, format, minute);
      out.Write(CodeHeader(format));
      WriteCode(out, format, minute, {'L', 'O', 'N'});
    }
    out.Flush();
  }
  EXPECT_EQ(
      text.str(),
      "0014/01/05   03:07\nLON\n"
      "0014-01-05T03:07\n0014-01-05T03:07 LON\n"
      "minute\n0014-01-05T03:07\nminute,triad\n0014-01-05T03:07,LON\n"
      "{\"minute\":\"0014-01-05T03:07\"}\n{\"minute\":\"0014-01-05T03:07\",\"triad\":\"LON\"}\n");
}

// Lines written once for a year and re-dated for another are the lines written for that one.
TEST(FoundLinesTest, RedatedLinesAreTheLinesOfTheirYear) {
  const std::vector<CivilMinute> first = {{4, 1, 1, 0, 0}, {4, 2, 29, 13, 7}, {4, 12, 31, 23, 59}};
  for (const OutputFormat format :
       {OutputFormat::Text, OutputFormat::Iso, OutputFormat::Csv, OutputFormat::Json}) {
    const std::string lines = FoundLines(format, first);
    for (const int year : {0, 7, 98, 2014, 9999}) {
      std::ostringstream redated, direct;
      {
        OutputWriter out(redated);
        WriteFoundLines(out, format, lines, year);
        WriteFoundLines(out, format, "", year);
      }
      {
        OutputWriter out(direct);
        for (CivilMinute m : first) {
          m.year = year;
          WriteFoundMinute(out, format, m);
        }
      }
      EXPECT_EQ(redated.str(), direct.str()) << year;
    }
  }
}

}  // namespace
}  // namespace zorvane
