#include "form/number_text.h"

#include <limits>

namespace zorvane {
namespace {

// Fraction digits beyond these change no double that a year or month check could tell apart.
constexpr int kFractionDigitsRead = 18;

}  // namespace

double NumericValue(std::u16string_view text) {
  bool negative = false;
  bool signAllowed = true;
  bool pointSeen = false;
  double whole = 0.0;
  double fraction = 0.0;  // the fraction's digits read so far, as a whole number
  double fractionScale = 1.0;
  int fractionDigits = 0;
  for (const char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    if (signAllowed && (c == u'+' || c == u'-')) {
      negative = c == u'-';
    } else if (c >= u'0' && c <= u'9') {
      const int digit = c - u'0';
      if (!pointSeen) {
        whole = whole * 10 + digit;  // beyond the largest double this becomes infinity
      } else if (fractionDigits < kFractionDigitsRead) {
        fraction = fraction * 10 + digit;
        fractionScale *= 10;
        ++fractionDigits;
      }
    } else if (c == u'.' && !pointSeen) {
      pointSeen = true;
    } else {
      break;
    }
    signAllowed = false;
  }
  const double value = whole + fraction / fractionScale;
  return negative ? -value : value;
}

}  // namespace zorvane
