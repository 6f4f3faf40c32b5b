// A search over many years on every core, handing each year's matches over in time order as
// soon as they are known. Years 128 apart whose spans agree share all their timecodes, so a
// range of any length costs at most 128 searched years per span.
#pragma once

#include <functional>
#include <span>
#include <thread>
#include <vector>

#include "key/key_bytes.h"
#include "os/os.h"
#include "timecode/search.h"

namespace zorvane {

// Starts a thread that runs `work`; throws std::system_error when the system refuses one.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// `plans` hold one year each, in time order, all with the same triad and hours. `yearFound`
// runs on the calling thread, once per plan and in the plans' order; what it throws ends the
// search and comes out of here. The calling thread is one of the `threads`; when the system
// refuses to start more, the search goes on with those it has, the calling one at least.
void SearchYears(const std::vector<SearchPlan>& plans, const KeyBytes& key,
                 const std::function<void(std::span<const CivilMinute>)>& yearFound,
                 unsigned threads = os::UsableProcessors(), const ThreadStarter& start = {});

}  // namespace zorvane
