#include "form/number_text.h"

#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace zorvane {

double NumericValue(std::u16string_view text) {
  bool negative = false;
  bool signAllowed = true;
  bool pointSeen = false;
  bool wholePartNonZero = false;
  std::string number;
  for (const char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    if (signAllowed && (c == u'+' || c == u'-')) {
      negative = c == u'-';
    } else if (c >= u'0' && c <= u'9') {
      if (!pointSeen && c != u'0') wholePartNonZero = true;
      number += static_cast<char>(c);
    } else if (c == u'.' && !pointSeen) {
      pointSeen = true;
      number += '.';
    } else {
      break;
    }
    signAllowed = false;
  }
  if (number.find_first_of("0123456789") == std::string::npos) return 0.0;  // "", "-" or "."

  // A stream in the classic locale reads the decimal point as a point whatever the user's locale.
  std::istringstream in(number);
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail()) {
    // Out of range: too large, or a fraction too small for a double.
    value = wholePartNonZero ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace zorvane
