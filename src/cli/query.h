// find's query: a triad, or triads with gaps between them, as find's operands or a line of a
// batch give it.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "timecode/sequence.h"

namespace zorvane {

// Names the i-th word of a query (from 0) in a message without showing it: "the 3rd word after
// 'find'", "its 2nd word".
using WordName = std::function<std::string(std::size_t i)>;

// The sequence that the words, at least one, spell: TRIAD [GAP] TRIAD ..., a gap +N or +N..M
// minutes after the triad before (1 to kLongestGap), +1 between two triads without one; each triad
// upper-cased first. Throws CliError naming a wrong word by `name`; a refused triad says which
// place is wrong and which letters it allows.
Sequence ReadQuery(std::span<const std::string_view> words, const WordName& name);

}  // namespace zorvane
