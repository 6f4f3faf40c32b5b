// A search over many years on as many threads as the caller gives it, handing each year's
// matches over in time order as soon as they are known. Years 128 apart whose spans agree
// share all their timecodes, so a range of any length searches at most 128 years per span.
#pragma once

#include <functional>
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

// Runs on the worker that found a year's matches, once for all the years that share them, with
// the matches dated in the first of those years; what it returns is handed over with each.
using PrepareMatches = std::function<std::string(std::span<const CivilMinute> matches)>;

// Receives one year's matches, dated in that year, and what PrepareMatches made of them.
using YearFound =
    std::function<void(std::span<const CivilMinute> matches, std::string_view prepared)>;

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
