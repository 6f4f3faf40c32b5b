#include "cli/triad_case.h"

namespace zorvane {

std::u16string UpperCaseTriadText(std::u16string_view text) {
  std::u16string upper;
  upper.reserve(text.size());
  for (const char16_t c : text) {
    if (c >= u'a' && c <= u'z') {
      upper.push_back(static_cast<char16_t>(c - u'a' + u'A'));
    } else if (c == u'\u0131') {
      upper.push_back(u'I');
    } else if (c == u'\uFB01') {
      upper += u"FI";
    } else {
      upper.push_back(c);
    }
  }
  return upper;
}

}  // namespace zorvane
