// zorvane-cli as a whole: words and standard input from the fuzzer into RunCli. It never fails
// otherwise than by its exit statuses; a status of 0 prints nothing but result lines, and
// standard error holds lines after "zorvane-cli: " that show no control character: warnings,
// a batch's refused lines, and for status 2 an error last (a run without words, the short
// usage). UTF-8 that decodes encodes back to itself.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "key/utf8.h"
#include "timecode/calendar.h"

namespace {

using namespace zorvane;

bool Digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsoMinute(std::string_view s) {
  return s.size() == 16 && Digits(s.substr(0, 4)) && s[4] == '-' && Digits(s.substr(5, 2)) &&
         s[7] == '-' && Digits(s.substr(8, 2)) && s[10] == 'T' && Digits(s.substr(11, 2)) &&
         s[13] == ':' && Digits(s.substr(14, 2));
}

bool Triad3(std::string_view s) {
  constexpr std::string_view kConsonants = "BCDFGHJKLMNPRTVWXZ";
  return s.size() == 3 && kConsonants.find(s[0]) != std::string_view::npos &&
         std::string_view("AEIOUY").find(s[1]) != std::string_view::npos &&
         kConsonants.find(s[2]) != std::string_view::npos;
}

bool DateText(std::string_view s) {
  return s.size() == 18 && s[4] == '/' && s[7] == '/' && s.substr(10, 3) == "   " && s[15] == ':' &&
         IsoMinute(std::string(s.substr(0, 4)) + "-" + std::string(s.substr(5, 2)) + "-" +
                   std::string(s.substr(8, 2)) + "T" + std::string(s.substr(13, 5)));
}

std::vector<std::string_view> Split(std::string_view s, char between) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = s.find(between, at);
    parts.push_back(s.substr(at, end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

template <class Part>
bool AllOf(const std::vector<std::string_view>& parts, Part part) {
  return std::all_of(parts.begin(), parts.end(), part);
}

// A csv header of minutes: "minute", or "minute1,minute2,..." numbered from 1.
bool MinuteColumns(const std::vector<std::string_view>& names) {
  if (names.size() == 1 && names[0] == "minute") return true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != "minute" + std::to_string(i + 1)) return false;
  }
  return names.size() > 1;
}

// JSON's minutes: "...","..." with at least one.
bool JsonMinutes(std::string_view s) {
  return AllOf(Split(s, ','), [](std::string_view m) {
    return m.size() == 18 && m.front() == '"' && m.back() == '"' && IsoMinute(m.substr(1, 16));
  });
}

bool ResultLine(std::string_view s) {
  if (s.size() == 16 && s.find_first_not_of("0123456789ABCDEF") == std::string_view::npos) {
    return true;  // a key
  }
  if (Triad3(s) || IsoMinute(s) || Digits(s) || s == "minute,triad") return true;
  if (s.starts_with("# line ") && Digits(s.substr(7))) return true;  // a batch's query
  if (DateText(s)) return true;
  // code's line of a span in text.
  if (s.size() == 24 && DateText(s.substr(0, 18)) && s.substr(18, 3) == "   ") {
    return Triad3(s.substr(21));
  }
  if (s.size() == 20 && IsoMinute(s.substr(0, 16)) && (s[16] == ' ' || s[16] == ',')) {
    return Triad3(s.substr(17));
  }
  // A sequence's minutes in text and iso.
  if (AllOf(Split(s, '\t'), DateText) || AllOf(Split(s, ' '), IsoMinute)) return true;
  // csv: a header, or a row of minutes, in a batch after its line and with empty columns
  // last; or a batch's count after its line.
  std::vector<std::string_view> fields = Split(s, ',');
  if (fields.front() == "line" || Digits(fields.front())) fields.erase(fields.begin());
  if (fields.size() == 1 && Digits(fields.front())) return true;
  if (!fields.empty() && MinuteColumns(fields)) return true;
  while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  if (!fields.empty() && AllOf(fields, IsoMinute)) return true;
  // json, in a batch with the line first.
  if (s.starts_with("{\"line\":")) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos || !Digits(s.substr(8, comma - 8))) return false;
    return ResultLine(std::string("{") + std::string(s.substr(comma + 1)));
  }
  if (s.starts_with("{\"minutes\":[") && s.ends_with("]}")) {
    return JsonMinutes(s.substr(12, s.size() - 14));
  }
  if (s.starts_with("{\"minute\":\"") && s.size() >= 29 && IsoMinute(s.substr(11, 16))) {
    const std::string_view rest = s.substr(27);
    return rest == "\"}" || (rest.size() == 16 && rest.starts_with("\",\"triad\":\"") &&
                             Triad3(rest.substr(11, 3)) && rest.substr(14) == "\"}");
  }
  return false;
}

std::string Run(const std::vector<std::string>& args, const std::string& input, int& status,
                std::string& err) {
  std::istringstream in(input);
  std::ostringstream out, errors;
  CliContext context{in, out, errors, CivilMinute{2014, 1, 5, 13, 7}};
  status = RunCli(args, context);
  err = errors.str();
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Words separated by NUL; the first is standard input.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back().push_back(static_cast<char>(data[i]));
    }
  }
  const std::string input = words.front();
  std::vector<std::string> args(words.begin() + 1, words.end());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Ranges of many years are searched well enough by the tests; here they would only be slow.
    if (a.starts_with("--years") || a.starts_with("--from") || a.starts_with("--to")) return 0;
    // Files are named by no fuzzer: a batch comes from standard input alone.
    if (a.find("-file") != std::string::npos) return 0;
    if (a.starts_with("--batch") && a != "--batch=-" &&
        !(a == "--batch" && i + 1 < args.size() && args[i + 1] == "-")) {
      return 0;
    }
    if (const auto decoded = DecodeUtf8(a); decoded && EncodeUtf8(*decoded) != a) std::abort();
  }

  int status = 0;
  std::string err;
  const std::string out = Run(args, input, status, err);
  if (status < 0 || status > 2) std::abort();
  if (status == 2 && args.empty()) {
    if (!out.empty() || !err.starts_with("Usage: zorvane-cli ")) std::abort();
    return 0;
  }
  // Every line of standard error is zorvane-cli's, and shows no control character.
  if (err.empty() ? status == 2 : err.back() != '\n') std::abort();
  std::istringstream errors(err);
  std::vector<std::string> errLines;
  for (std::string line; std::getline(errors, line);) {
    if (!line.starts_with("zorvane-cli: ")) std::abort();
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if (c < 0x20 || c == 0x7F) std::abort();
      if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0) {
        std::abort();
      }
    }
    errLines.push_back(line);
  }
  // Before the last line only warnings and a batch's refused lines; the last ends the run or
  // is one of those.
  for (std::size_t i = 0; i + 1 < errLines.size(); ++i) {
    if (!errLines[i].starts_with("zorvane-cli: warning: ") &&
        !errLines[i].starts_with("zorvane-cli: line ")) {
      std::abort();
    }
  }
  if (status != 2) {
    for (const std::string& line : errLines) {
      if (!line.starts_with("zorvane-cli: warning: ")) std::abort();
    }
  }
  if (status == 0) {
    int helpStatus = 0;
    std::string unused;
    if (out == Run({"--help"}, "", helpStatus, unused) ||
        out == Run({"--version"}, "", helpStatus, unused)) {
      return 0;
    }
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (!ResultLine(line)) std::abort();
    }
    if (out.empty() || out.back() != '\n') std::abort();
  }
  return 0;
}
