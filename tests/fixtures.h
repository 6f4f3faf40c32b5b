// What the tests share: the counting key, and what the window's Results field should hold after
// a search of whole months, as the core finds it, for the tests of every binding of the window.
#pragma once

#include <string>

#include "key/key_bytes.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

inline const std::u16string kCountingKey = u"0123456789ABCDEF";
// Its bytes: the pairs of digits from the last, 0xEF, to the first, 0x01.
inline constexpr HashKey kCountingKeyBytes = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};

// The lines of a search under the counting key, each ended by CR LF.
inline std::u16string CoreResults(const char* triad, int year, int first, int last) {
  std::u16string text;
  FindMatches(MonthsOfYear({triad[0], triad[1], triad[2]}, year, first, last), kCountingKeyBytes,
              [&](const CivilMinute& m) {
                const MinuteText line = FormatDateText(m);
                text.append(line.view().begin(), line.view().end());
                text += u"\r\n";
              });
  return text;
}

inline std::u16string FirstLine(const std::u16string& text) {
  return text.substr(0, text.find(u"\r\n") + 2);
}

}  // namespace
}  // namespace zorvane
