#include "timecode/year_search.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <tuple>

namespace zorvane {
namespace {

// What makes two years' searches alike: the year's place in the pattern and the span within it.
auto PatternOf(const SearchPlan& plan) {
  const CivilMinute& f = plan.first;
  const CivilMinute& l = plan.last;
  return std::tuple{f.year % kYearsPerPattern, f.month, f.day, f.hour, f.minute,
                    l.year - f.year,           l.month, l.day, l.hour, l.minute};
}

// A match within its year, in four bytes where a CivilMinute takes twenty: the patterns of a
// long range keep many of them until their last year.
struct YearMinute {
  std::uint8_t month;
  std::uint8_t day;
  std::uint16_t minuteOfDay;
};

struct Pattern {
  const SearchPlan* plan;  // its first year
  std::size_t lastUse;     // the last plan that shares it
  std::vector<YearMinute> matches;
  std::string prepared;  // what the worker made of the matches for every year that shares them
  std::exception_ptr failure;  // what the worker met instead, such as a lack of memory
  bool done = false;
};

CivilMinute InYear(int year, const YearMinute& m) {
  return {year, m.month, m.day, m.minuteOfDay / 60, m.minuteOfDay % 60};
}

// Hands out the patterns in order to the workers and to the thread that waits for them, which
// searches one itself rather than sleep while any is left.
class PatternQueue {
 public:
  PatternQueue(std::vector<Pattern>& patterns, const HashKey& key, const YearSearchOptions& options)
      : patterns_(patterns), key_(key), prepare_(options.prepare), search_(options.search) {}

  void Work() {
    while (SearchNext()) {
    }
  }

  Pattern& WaitFor(std::size_t i) {
    std::unique_lock lock(mutex_);
    while (!patterns_[i].done) {
      if (next_ < patterns_.size()) {
        lock.unlock();
        SearchNext();
        lock.lock();
      } else {
        done_.wait(lock);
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
  bool SearchNext() {
    std::size_t i;
    {
      std::lock_guard lock(mutex_);
      if (cancelled_ || next_ == patterns_.size()) return false;
      i = next_++;
    }
    std::vector<YearMinute> matches;
    std::string prepared;
    std::exception_ptr failure;
    try {
      FindMatches(
          *patterns_[i].plan, key_,
          [&](const CivilMinute& m) {
            matches.push_back({static_cast<std::uint8_t>(m.month), static_cast<std::uint8_t>(m.day),
                               static_cast<std::uint16_t>(m.hour * 60 + m.minute)});
          },
          search_);
      if (prepare_) {
        std::vector<CivilMinute> dated;
        dated.reserve(matches.size());
        for (const YearMinute& m : matches)
          dated.push_back(InYear(patterns_[i].plan->first.year, m));
        prepared = prepare_(dated);
      }
    } catch (...) {
      failure = std::current_exception();  // handed to the thread that waits for the pattern
    }
    std::lock_guard lock(mutex_);
    patterns_[i].matches = std::move(matches);
    patterns_[i].prepared = std::move(prepared);
    patterns_[i].failure = failure;
    patterns_[i].done = true;
    done_.notify_all();
    return true;
  }

  std::vector<Pattern>& patterns_;
  const HashKey& key_;
  const PrepareMatches& prepare_;
  const SearchOptions& search_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t next_ = 0;
  bool cancelled_ = false;
};

}  // namespace

void SearchYears(const std::vector<SearchPlan>& plans, const HashKey& key,
                 const YearFound& yearFound, const YearSearchOptions& options) {
  if (plans.empty()) return;
  // Patterns in the order their first years come, so that the workers go ahead in time order.
  std::vector<Pattern> patterns;
  std::vector<std::size_t> patternOfPlan;
  std::map<decltype(PatternOf(plans.front())), std::size_t> known;
  for (const SearchPlan& plan : plans) {
    const auto [at, added] = known.try_emplace(PatternOf(plan), patterns.size());
    if (added) patterns.push_back({&plan, 0, {}, {}, {}, false});
    patterns[at->second].lastUse = patternOfPlan.size();
    patternOfPlan.push_back(at->second);
  }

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

  std::vector<CivilMinute> year;
  try {
    for (std::size_t p = 0; p < plans.size(); ++p) {
      Pattern& pattern = queue.WaitFor(patternOfPlan[p]);
      year.clear();
      for (const YearMinute& m : pattern.matches) year.push_back(InYear(plans[p].first.year, m));
      yearFound(year, pattern.prepared);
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
