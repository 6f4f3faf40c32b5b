#include "timecode/year_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include "timecode/internal/day_matcher.h"
#include "timecode/internal/plan_walk.h"

namespace zorvane {
namespace {

// What makes two years' searches alike: the year's place in the pattern and the span within it.
auto PatternOf(const SearchPlan& plan) {
  const CivilMinute& f = plan.first;
  const CivilMinute& l = plan.last;
  return std::tuple{f.year % kYearsPerPattern, f.month, f.day, f.hour, f.minute,
                    l.year - f.year,           l.month, l.day, l.hour, l.minute};
}

struct Pattern {
  const SearchPlan* plan;  // its first year
  std::size_t lastUse;     // the last plan that shares it
  std::vector<YearMinute> matches;
  std::string prepared;  // what the worker made of the matches for every year that shares them
  std::exception_ptr failure;  // what the worker met instead, such as a lack of memory
};

// The patterns of the plans in the order their first years come, so that the workers go ahead
// in time order, and the pattern of each plan. Most years of a long range find theirs among
// the one or two of their place in the pattern.
void Group(const std::vector<SearchPlan>& plans, std::vector<Pattern>& patterns,
           std::vector<std::size_t>& patternOfPlan) {
  using Key = decltype(PatternOf(plans.front()));
  std::array<std::vector<std::pair<Key, std::size_t>>, kYearsPerPattern> known;
  patternOfPlan.reserve(plans.size());
  for (const SearchPlan& plan : plans) {
    const Key key = PatternOf(plan);
    auto& place = known[static_cast<std::size_t>(
        (plan.first.year % kYearsPerPattern + kYearsPerPattern) % kYearsPerPattern)];
    auto at =
        std::find_if(place.begin(), place.end(), [&](const auto& k) { return k.first == key; });
    if (at == place.end()) {
      patterns.push_back({&plan, 0, {}, {}, {}});
      at = place.insert(place.end(), {key, patterns.size() - 1});
    }
    patterns[at->second].lastUse = patternOfPlan.size();
    patternOfPlan.push_back(at->second);
  }
}

// Hands out the patterns in order to the workers and to the thread that waits for them, which
// searches one itself rather than sleep while any is left. Each thread keeps one day matcher for
// all the patterns it searches.
class PatternQueue {
 public:
  PatternQueue(std::vector<Pattern>& patterns, const HashKey& key, const YearSearchOptions& options)
      : patterns_(patterns),
        done_(std::make_unique<std::atomic<bool>[]>(patterns.size())),
        key_(key),
        prepare_(options.prepare),
        search_(options.search) {}

  void Work() {
    DayMatcher matcher(key_, search_.path);
    for (std::size_t i; Claim(i);) Search(i, matcher);
  }

  Pattern& WaitFor(std::size_t i) {
    // Once every pattern is done, as for most years of a long range, without a lock.
    if (!done_[i].load(std::memory_order_acquire)) {
      if (!matcher_) matcher_.emplace(key_, search_.path);
      for (std::size_t next; !done_[i].load(std::memory_order_acquire);) {
        // With none left to hand out, the pattern is a worker's, which may be waiting for a
        // processor that others keep busy: rather than wait as long, this thread searches it
        // too, and the first to finish hands it over.
        Search(Claim(next) ? next : i, *matcher_);
      }
    }
    if (patterns_[i].failure) std::rethrow_exception(patterns_[i].failure);
    return patterns_[i];
  }

  void Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }

 private:
  bool Claim(std::size_t& i) {
    std::lock_guard lock(mutex_);
    if (cancelled_ || next_ == patterns_.size()) return false;
    i = next_++;
    return true;
  }

  void Search(std::size_t i, DayMatcher& matcher) {
    const SearchPlan& plan = *patterns_[i].plan;
    // Gathered apart and moved in once: the patterns lie side by side, and the workers would
    // otherwise write to each other's cache lines at every match.
    std::vector<YearMinute> matches;
    std::string prepared;
    std::exception_ptr failure;
    try {
      FindPlanMatches(matcher, plan, [&](int month, int day, int minute) {
        matches.push_back({static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day),
                           static_cast<std::uint16_t>(minute)});
      });
      if (prepare_) prepared = prepare_(YearMatches(plan.first.year, matches));
    } catch (...) {
      failure = std::current_exception();  // handed to the thread that waits for the pattern
    }
    std::lock_guard lock(mutex_);
    if (done_[i].load(std::memory_order_relaxed)) return;  // the other search of it was first
    patterns_[i].matches = std::move(matches);
    patterns_[i].prepared = std::move(prepared);
    patterns_[i].failure = failure;
    done_[i].store(true, std::memory_order_release);
  }

  std::vector<Pattern>& patterns_;
  // Whether patterns_[i] is searched; after that only the thread that waits touches it.
  std::unique_ptr<std::atomic<bool>[]> done_;
  const HashKey& key_;
  const PrepareMatches& prepare_;
  const SearchOptions& search_;
  std::optional<DayMatcher> matcher_;  // the waiting thread's
  std::mutex mutex_;
  std::size_t next_ = 0;
  bool cancelled_ = false;
};

}  // namespace

void SearchYears(const std::vector<SearchPlan>& plans, const HashKey& key,
                 const YearFound& yearFound, const YearSearchOptions& options) {
  if (plans.empty()) return;
  std::vector<Pattern> patterns;
  std::vector<std::size_t> patternOfPlan;
  Group(plans, patterns, patternOfPlan);

  PatternQueue queue(patterns, key, options);
  std::vector<std::thread> workers;
  // This thread searches too, between handing years over.
  const auto helpers = std::clamp<std::size_t>(options.threads, 1, patterns.size()) - 1;
  workers.reserve(helpers);  // so that keeping a started thread cannot fail
  for (std::size_t i = 0; i < helpers; ++i) {
    const auto work = [&queue] { queue.Work(); };
    try {
      workers.push_back(options.start ? options.start(work) : std::thread(work));
    } catch (const std::system_error&) {
      break;  // too few processes or too little memory left for another thread
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  const auto joinAll = [&] {
    for (std::thread& worker : workers) worker.join();
  };

  try {
    for (std::size_t p = 0; p < plans.size(); ++p) {
      Pattern& pattern = queue.WaitFor(patternOfPlan[p]);
      yearFound(YearMatches(plans[p].first.year, pattern.matches), pattern.prepared);
      // Memory once used is handed on to the patterns still to come.
      if (pattern.lastUse == p) {
        std::vector<YearMinute>().swap(pattern.matches);
        std::string().swap(pattern.prepared);
      }
    }
  } catch (...) {
    queue.Cancel();
    joinAll();
    throw;
  }
  joinAll();
}

}  // namespace zorvane
