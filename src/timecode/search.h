// The reverse date search: every minute of a span of one year whose triad under the key equals
// the one looked for, in time order, on the caller's thread and at the caller's pace.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/hash_path.h"
#include "timecode/timecode.h"

namespace zorvane {

// The triad a text spells exactly (three upper-case letters from the tables), if any.
std::optional<Triad> ParseTriad(std::u16string_view text);

// The hours of the day whose minutes are compared; a last hour before the first wraps past
// midnight, so 22-5 stands for the night.
struct HourRange {
  int first = 0;
  int last = 23;
};

// Every minute from `first` to `last`, both included and both in first's year, is a candidate;
// there are none when `last` is before `first`. Only candidates whose hour lies in `hours` can
// match. The triad's letters come from the tables, as ParseTriad gives them.
struct SearchPlan {
  Triad triad;
  CivilMinute first;
  CivilMinute last;
  HourRange hours;
};

// The plan for months first to last of a year, the months whole numbers as read, however far
// outside 1-12 (even infinite): those months have no minutes, so only the part of the range
// inside 1-12 is walked. A month that is no number at all counts as 1 when first and 0 when
// last, so that such a range has no minutes.
SearchPlan MonthsOfYear(const Triad& triad, int year, double firstMonth, double lastMonth);

// A driver's answer before a candidate: stop the search there, or let a number of candidates,
// that one included, pass before it is asked again.
class Allowance {
 public:
  static constexpr Allowance Stop() { return Allowance(0); }
  // At least one candidate.
  static constexpr Allowance Candidates(std::uint64_t count) {
    return Allowance(std::max<std::uint64_t>(count, 1));
  }

  constexpr bool stops() const { return candidates_ == 0; }
  constexpr std::uint64_t candidates() const { return candidates_; }

 private:
  constexpr explicit Allowance(std::uint64_t candidates) : candidates_(candidates) {}
  std::uint64_t candidates_;
};

// The caller's side of a running search.
class SearchDriver {
 public:
  virtual ~SearchDriver() = default;

  // Runs before a candidate: the caller may process pending events or edit the triad here.
  // The candidates it allows are all compared with the same triad and none of them can be
  // stopped; a caller that wants its events served at every candidate allows one.
  virtual Allowance BeforeCandidate() = 0;

  // Asked after every BeforeCandidate() that does not stop: the text to compare with from here
  // on when it has changed, or nothing while the one in force (at first the plan's triad)
  // holds, as it does throughout unless this is overridden. A text that is not exactly a triad
  // matches nothing.
  virtual std::optional<std::u16string_view> TriadTextIfChanged() { return std::nullopt; }

  // A minute whose triad is the one in force, in time order.
  virtual void Matched(const CivilMinute& minute) = 0;

  // The minutes found since the last call, in time order, all before the next BeforeCandidate();
  // each is handed to Matched() unless this is overridden.
  virtual void MatchedMany(std::span<const CivilMinute> minutes) {
    for (const CivilMinute& minute : minutes) Matched(minute);
  }
};

enum class SearchEnd { Completed, Stopped };

// How a search runs.
struct SearchOptions {
  HashPath path = HashPath::Best;
};

// Walks every candidate of the plan in time order, asking the driver before the candidates and
// handing it the matches.
SearchEnd RunSearch(const SearchPlan& plan, const HashKey& key, SearchDriver& driver,
                    const SearchOptions& options = {});

// Hands each match of the plan to `found`, in time order, with nothing to stop it or change
// its triad.
void FindMatches(const SearchPlan& plan, const HashKey& key,
                 const std::function<void(const CivilMinute&)>& found,
                 const SearchOptions& options = {});

}  // namespace zorvane
