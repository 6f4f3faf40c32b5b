#include "cli/sequence_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

namespace zorvane {
namespace {

constexpr std::string_view kBetween[] = {"\t", " ", ",", ","};  // in OutputFormat's order

// code's line for a minute of a span: WriteCode's, the date text first in text.
void WriteSpanCode(OutputWriter& out, OutputFormat format, const CivilMinute& minute,
                   const Triad& triad) {
  if (format == OutputFormat::Text) {
    out.Write(FormatDateText(minute).view());
    out.Write("   ");
    out.Write({triad.data(), triad.size()});
    out.Write("\n");
  } else {
    WriteCode(out, format, minute, triad);
  }
}

// Where a span's code line holds its hour and minute ("HH:MM") and its triad, and how long it
// is, as WriteSpanCode writes it for any minute of the years 0-9999.
struct CodeLineShape {
  std::size_t size;
  std::size_t timeAt;
  std::size_t triadAt;
};

CodeLineShape ShapeOfCodeLine(OutputFormat format) {
  std::ostringstream sample;
  {
    OutputWriter out(sample);
    WriteSpanCode(out, format, {1234, 10, 11, 5, 6}, {'B', 'A', 'G'});
  }
  const std::string line = sample.str();
  return {line.size(), line.find("05:06"), line.find("BAG")};
}

// "HH:MM" of each minute of a day.
const std::array<std::array<char, 5>, kMinutesPerDay>& TimeTexts() {
  static const auto texts = [] {
    std::array<std::array<char, 5>, kMinutesPerDay> t{};
    for (int i = 0; i < kMinutesPerDay; ++i) {
      const int hour = i / 60, minute = i % 60;
      t[i] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
              static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    }
    return t;
  }();
  return texts;
}

}  // namespace

std::string CombinationHeader(const CombinationLayout& layout) {
  if (layout.format != OutputFormat::Csv) return "";
  std::string header = layout.batch ? "line," : "";
  if (layout.columns == 1) return header + "minute\n";
  for (std::size_t i = 1; i <= layout.columns; ++i) {
    header.append(i > 1 ? "," : "").append("minute").append(std::to_string(i));
  }
  return header + "\n";
}

void WriteQueryMark(OutputWriter& out, const CombinationLayout& layout, std::size_t line) {
  if (!layout.batch || layout.format == OutputFormat::Csv || layout.format == OutputFormat::Json) {
    return;
  }
  out.Write("# line " + std::to_string(line) + "\n");
}

void WriteCombination(OutputWriter& out, const CombinationLayout& layout,
                      std::span<const CivilMinute> minutes, std::size_t line) {
  const OutputFormat format = layout.format;
  const std::string number = std::to_string(line);
  if (format == OutputFormat::Json) {
    out.Write(layout.batch ? "{\"line\":" + number + "," : "{");
    out.Write(minutes.size() == 1 ? "\"minute\":" : "\"minutes\":[");
    for (std::size_t i = 0; i < minutes.size(); ++i) {
      out.Write(i > 0 ? ",\"" : "\"");
      out.Write(FormatIsoMinute(minutes[i]).view());
      out.Write("\"");
    }
    out.Write(minutes.size() == 1 ? "}\n" : "]}\n");
    return;
  }
  if (layout.batch && format == OutputFormat::Csv) out.Write(number + ",");
  const std::string_view between = kBetween[static_cast<int>(format)];
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    if (i > 0) out.Write(between);
    out.Write(format == OutputFormat::Text ? FormatDateText(minutes[i]).view()
                                           : FormatIsoMinute(minutes[i]).view());
  }
  if (format == OutputFormat::Csv) {
    for (std::size_t i = minutes.size(); i < layout.columns; ++i) out.Write(",");
  }
  out.Write("\n");
}

void WriteCount(OutputWriter& out, bool batch, std::size_t line, std::uint64_t count) {
  // A batch writes thousands of these: no text is made for them.
  char text[48];
  char* end = text;
  if (batch) {
    end = std::to_chars(end, text + 20, line).ptr;  // 20 digits hold any 64-bit number
    *end++ = ',';
  }
  end = std::to_chars(end, end + 20, count).ptr;
  *end++ = '\n';
  out.Write({text, static_cast<std::size_t>(end - text)});
}

void WriteCodeRun(OutputWriter& out, OutputFormat format, const CivilMinute& first,
                  std::span<const Triad> triads) {
  if (triads.empty()) return;
  // In OutputFormat's order.
  static const CodeLineShape kShapes[] = {
      ShapeOfCodeLine(OutputFormat::Text), ShapeOfCodeLine(OutputFormat::Iso),
      ShapeOfCodeLine(OutputFormat::Csv), ShapeOfCodeLine(OutputFormat::Json)};
  const CodeLineShape shape = kShapes[static_cast<int>(format)];
  // The first line is written whole; the others are copies of it with their own time and triad.
  char* const lines = out.Append(shape.size * triads.size());
  {
    std::ostringstream sample;
    {
      OutputWriter one(sample);
      WriteSpanCode(one, format, first, triads.front());
    }
    const std::string line = sample.str();
    std::memcpy(lines, line.data(), shape.size);
  }
  const auto& times = TimeTexts();
  const int start = first.hour * 60 + first.minute;
  char* at = lines;
  for (std::size_t i = 0; i < triads.size(); ++i, at += shape.size) {
    if (i > 0) std::memcpy(at, lines, shape.size);
    std::memcpy(at + shape.timeAt, times[start + static_cast<int>(i)].data(), 5);
    std::memcpy(at + shape.triadAt, triads[i].data(), 3);
  }
}

}  // namespace zorvane
