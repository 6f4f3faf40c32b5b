#include "timecode/weekday.h"

namespace zorvane {
namespace {

bool GregorianLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days from 1 March of year 0 to the day, in the Gregorian calendar: counted from March, so
// that a leap day comes last in its year.
long long GregorianDayNumber(int year, int month, int day) {
  const long long y = month <= 2 ? year - 1LL : year;  // from -1 for January and February of 0
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const int monthFromMarch = month > 2 ? month - 3 : month + 9;
  const long long dayOfYear = (153LL * monthFromMarch + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

}  // namespace

std::optional<Weekday> GregorianWeekday(int year, int month, int day) {
  if (month == 2 && day == 29 && !GregorianLeap(year)) return std::nullopt;
  // 1 March of year 0 was a Wednesday.
  const long long days =
      GregorianDayNumber(year, month, day) + static_cast<int>(Weekday::Wednesday);
  return static_cast<Weekday>(((days % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek);
}

bool OnWeekdays(const std::optional<WeekdaySet>& weekdays, const CivilMinute& minute) {
  if (!weekdays) return true;
  const std::optional<Weekday> day = GregorianWeekday(minute.year, minute.month, minute.day);
  return day && weekdays->Has(*day);
}

}  // namespace zorvane
