// The local minute as a command asks for it: read from the clock the first time, if ever, so
// that a command that needs no date (--version, a key, a given year) never reads the time zone.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "timecode/calendar.h"

namespace zorvane {

class LocalMinute {
 public:
  // A fixed minute, as tests give one.
  LocalMinute(const CivilMinute& minute) : minute_(minute) {}  // NOLINT: implicit on purpose
  // A minute read by `read` when first asked for.
  explicit LocalMinute(std::function<CivilMinute()> read) : read_(std::move(read)) {}

  const CivilMinute& operator()() const {
    if (!minute_) minute_ = read_();
    return *minute_;
  }

 private:
  std::function<CivilMinute()> read_;
  mutable std::optional<CivilMinute> minute_;
};

}  // namespace zorvane
