// A search over many years on as many threads as the caller gives it, handing each year's
// matches over in time order as soon as they are known. Years 128 apart whose spans agree
// share all their timecodes, so a range of any length searches at most 128 years per span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "key/key_bytes.h"
#include "timecode/calendar.h"
#include "timecode/search.h"

namespace zorvane {

// Starts a thread that runs `work`; throws std::system_error when the system refuses one.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// A match within its year, in four bytes where a CivilMinute takes twenty: all the years that
// share a pattern share one list of them.
struct YearMinute {
  std::uint8_t month;
  std::uint8_t day;
  std::uint16_t minuteOfDay;  // hour * 60 + minute
};

// One year's matches in time order: the pattern's list, read as minutes of that year. Nothing
// is copied or converted until a minute is read.
class YearMatches {
 public:
  YearMatches(int year, std::span<const YearMinute> matches) : year_(year), matches_(matches) {}

  int year() const { return year_; }
  std::size_t size() const { return matches_.size(); }
  bool empty() const { return matches_.empty(); }
  std::span<const YearMinute> undated() const { return matches_; }
  CivilMinute operator[](std::size_t i) const {
    const YearMinute& m = matches_[i];
    return {year_, m.month, m.day, m.minuteOfDay / 60, m.minuteOfDay % 60};
  }

  // The minutes one by one, for a range-for or a container's constructor.
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = CivilMinute;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CivilMinute;

    iterator() = default;
    iterator(const YearMatches* matches, std::size_t i) : matches_(matches), i_(i) {}
    CivilMinute operator*() const { return (*matches_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) { return {matches_, i_++}; }
    friend bool operator==(const iterator& a, const iterator& b) { return a.i_ == b.i_; }

   private:
    const YearMatches* matches_ = nullptr;
    std::size_t i_ = 0;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  int year_;
  std::span<const YearMinute> matches_;
};

// Runs on the worker that found a year's matches, once for all the years that share them, with
// the matches read in the first of those years; what it returns is handed over with each.
using PrepareMatches = std::function<std::string(const YearMatches& matches)>;

// Receives one year's matches and what PrepareMatches made of them.
using YearFound = std::function<void(const YearMatches& matches, std::string_view prepared)>;

struct YearSearchOptions {
  // The calling thread is one of them; when the system refuses to start more, the search goes
  // on with those it has, the calling one at least. One unless the caller, who knows the
  // processors it may use, asks for more; the page starts no threads and keeps to one.
  unsigned threads = 1;
  ThreadStarter start = {};     // std::thread's own when empty
  PrepareMatches prepare = {};  // nothing is prepared when empty
  SearchOptions search = {};    // for each year's search
};

// `plans` hold one year each, in time order, all with the same triad and hours. `yearFound`
// runs on the calling thread, once per plan and in the plans' order; what it or a worker
// throws ends the search and comes out of here.
void SearchYears(const std::vector<SearchPlan>& plans, const HashKey& key,
                 const YearFound& yearFound, const YearSearchOptions& options = {});

}  // namespace zorvane
