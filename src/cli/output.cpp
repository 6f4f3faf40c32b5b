#include "cli/output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <ostream>
#include <sstream>

#include "cli/cli_error.h"
#include "os/os.h"

namespace zorvane {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

OutputWriter::OutputWriter(std::ostream& out) : out_(out) { buffer_.reserve(kBufferBytes); }

OutputWriter::~OutputWriter() {
  if (failed_ || buffer_.empty()) return;
  try {
    out_.write(buffer_.data(), static_cast<long>(buffer_.size()));
  } catch (...) {
    // A stream set to throw: what failed here was reported, or is being, by what ended the run.
  }
}

void OutputWriter::Write(std::string_view text) { text.copy(Append(text.size()), text.size()); }

char* OutputWriter::Append(std::size_t size) {
  if (buffer_.size() >= kBufferBytes) Flush();
  const std::size_t at = buffer_.size();
  buffer_.resize(at + size);
  return buffer_.data() + at;
}

void OutputWriter::Flush() {
  if (failed_) return;
  failed_ = true;  // until the write is done, so that what throws from it is not tried again
  errno = 0;
  out_.write(buffer_.data(), static_cast<long>(buffer_.size()));
  out_.flush();
  buffer_.clear();
  if (out_) {
    failed_ = false;
  } else {
    const int error = errno;
    throw CliError("the output could not be written: " +
                   std::string(os::IsClosedPipe(error) ? "its reader closed the pipe"
                               : error != 0            ? std::strerror(error)
                                                       : "it was refused"));
  }
}

void PrintText(std::ostream& out, std::string_view text) {
  OutputWriter writer(out);
  writer.Write(text);
  writer.Flush();
}

std::string_view FindHeader(OutputFormat format) {
  return format == OutputFormat::Csv ? "minute\n" : "";
}

void WriteFoundMinute(OutputWriter& out, OutputFormat format, const CivilMinute& minute) {
  // Room for the longest line any command prints: a line is put together before it is written.
  char line[64];
  std::size_t size = 0;
  const auto put = [&](std::string_view part) {
    part.copy(line + size, part.size());
    size += part.size();
  };
  switch (format) {
    case OutputFormat::Text:
      put(FormatDateText(minute).view());
      break;
    case OutputFormat::Iso:
    case OutputFormat::Csv:
      put(FormatIsoMinute(minute).view());
      break;
    case OutputFormat::Json:
      put("{\"minute\":\"");
      put(FormatIsoMinute(minute).view());
      put("\"}");
      break;
  }
  put("\n");
  out.Write({line, size});
}

namespace {

// The length of find's lines in a format and where their year stands, as WriteFoundMinute
// writes them.
struct LineShape {
  std::size_t size;
  std::size_t yearAt;
};

static_assert(kFirstYear >= 0 && kLastYear <= 9999, "a year of four digits in every line");

LineShape ShapeOf(OutputFormat format) {
  std::ostringstream sample;
  {
    OutputWriter out(sample);
    WriteFoundMinute(out, format, {1234, 1, 1, 0, 0});
  }
  const std::string line = sample.str();
  return {line.size(), line.find("1234")};
}

}  // namespace

std::string FoundLines(OutputFormat format, std::span<const CivilMinute> matches) {
  std::ostringstream lines;
  {
    OutputWriter out(lines);
    for (const CivilMinute& m : matches) WriteFoundMinute(out, format, m);
  }
  return lines.str();
}

void WriteFoundLines(OutputWriter& out, OutputFormat format, std::string_view lines, int year) {
  // In OutputFormat's order.
  static const LineShape kShapes[] = {ShapeOf(OutputFormat::Text), ShapeOf(OutputFormat::Iso),
                                      ShapeOf(OutputFormat::Csv), ShapeOf(OutputFormat::Json)};
  const LineShape shape = kShapes[static_cast<int>(format)];
  const char digits[4] = {
      static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
      static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
  char* const written = out.Append(lines.size());
  lines.copy(written, lines.size());
  for (std::size_t at = shape.yearAt; at < lines.size(); at += shape.size) {
    std::copy(std::begin(digits), std::end(digits), written + at);
  }
}

std::string_view CodeHeader(OutputFormat format) {
  return format == OutputFormat::Csv ? "minute,triad\n" : "";
}

void WriteCode(OutputWriter& out, OutputFormat format, const CivilMinute& minute,
               const Triad& triad) {
  const std::string_view letters(triad.data(), triad.size());
  switch (format) {
    case OutputFormat::Text:
      out.Write(letters);
      break;
    case OutputFormat::Iso:
    case OutputFormat::Csv:
      out.Write(FormatIsoMinute(minute).view());
      out.Write(format == OutputFormat::Iso ? " " : ",");
      out.Write(letters);
      break;
    case OutputFormat::Json:
      out.Write("{\"minute\":\"");
      out.Write(FormatIsoMinute(minute).view());
      out.Write("\",\"triad\":\"");
      out.Write(letters);
      out.Write("\"}");
      break;
  }
  out.Write("\n");
}

}  // namespace zorvane
