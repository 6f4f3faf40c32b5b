// The minutes a search or a span of codes covers, as the options give them, read and checked
// into the core's plain value.
#pragma once

#include "cli/arguments.h"
#include "timecode/calendar.h"
#include "timecode/span.h"

namespace zorvane {

// Reads --year, --years, --months, --from, --to, --hours and --weekdays, those the command
// takes; the year defaults to `now`'s, and WHEN may be a day, now or today. Throws CliError
// for a value it cannot read, one out of range or options that do not go together.
SearchSpan ReadSpan(const Arguments& arguments, const LocalMinute& now);

}  // namespace zorvane
