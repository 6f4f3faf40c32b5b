// Weekdays of the Gregorian calendar for the dates of the program's own calendar, whose leap
// rule gives a 29 February to every year divisible by 4: such a day in 1900, 2100, 2200 and
// every century year not divisible by 400 is in no other calendar and so has no weekday.
#pragma once

#include <cstdint>
#include <optional>

#include "timecode/calendar.h"

namespace zorvane {

enum class Weekday : std::uint8_t {
  Monday,
  Tuesday,
  Wednesday,
  Thursday,
  Friday,
  Saturday,
  Sunday
};

inline constexpr int kDaysPerWeek = 7;

// The weekday of a calendar day, none for a 29 February that the Gregorian calendar lacks. Any
// year from 0 on (proleptic before 1582); the day must be one of the program's calendar.
std::optional<Weekday> GregorianWeekday(int year, int month, int day);

// Some of the seven weekdays.
class WeekdaySet {
 public:
  constexpr WeekdaySet() = default;

  // `first` to `last`, both included, wrapping past Sunday when `last` comes first.
  static constexpr WeekdaySet Range(Weekday first, Weekday last) {
    WeekdaySet set;
    for (int day = static_cast<int>(first);; day = (day + 1) % kDaysPerWeek) {
      set.Add(static_cast<Weekday>(day));
      if (day == static_cast<int>(last)) return set;
    }
  }

  constexpr void Add(Weekday day) { bits_ |= Bit(day); }
  constexpr bool Has(Weekday day) const { return (bits_ & Bit(day)) != 0; }
  constexpr WeekdaySet operator|(WeekdaySet other) const {
    WeekdaySet set;
    set.bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
    return set;
  }
  constexpr bool operator==(const WeekdaySet&) const = default;

 private:
  static constexpr std::uint8_t Bit(Weekday day) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(day));
  }
  std::uint8_t bits_ = 0;
};

// Whether a minute's day is kept under `weekdays`: every day is when there are none, and only
// a day with a weekday among them otherwise.
bool OnWeekdays(const std::optional<WeekdaySet>& weekdays, const CivilMinute& minute);

}  // namespace zorvane
