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

OutputWriter::OutputWriter(std::ostream& out)
    : out_(out), buffer_(new char[kBufferBytes]), capacity_(kBufferBytes) {}

OutputWriter::~OutputWriter() {
  if (failed_ || size_ == 0) return;
  try {
    WriteOut();
  } catch (...) {
    // A stream set to throw: what failed here was reported, or is being, by what ended the run.
  }
}

void OutputWriter::Write(std::string_view text) { text.copy(Append(text.size()), text.size()); }

char* OutputWriter::Append(std::size_t size) {
  if (size_ >= kBufferBytes) Flush();
  if (size > capacity_ - size_) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + size);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::copy_n(buffer_.get(), size_, grown.get());
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  char* const at = buffer_.get() + size_;
  size_ += size;
  return at;
}

void OutputWriter::WriteOut() { out_.write(buffer_.get(), static_cast<std::streamsize>(size_)); }

void OutputWriter::Flush() {
  if (failed_) return;
  failed_ = true;  // until the write is done, so that what throws from it is not tried again
  errno = 0;
  WriteOut();
  out_.flush();
  size_ = 0;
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
  // Four lines a pass: with one, the loop's own steps take longer than the stores.
  const std::size_t stride = shape.size;
  std::size_t at = shape.yearAt;
  for (; at + 3 * stride < lines.size(); at += 4 * stride) {
    for (std::size_t line = 0; line < 4; ++line) {
      std::copy(std::begin(digits), std::end(digits), written + at + line * stride);
    }
  }
  for (; at < lines.size(); at += stride) {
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
