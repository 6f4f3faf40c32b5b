// Which hash paths this processor has and which one a choice stands for.
#pragma once

#include <string_view>

#include "timecode/hash_path.h"

namespace zorvane {

inline constexpr HashPath kEveryHashPath[] = {HashPath::Scalar, HashPath::Vector,
                                              HashPath::Avx2,   HashPath::Avx2Gfni,
                                              HashPath::Avx512, HashPath::Avx512Gfni};

bool HashPathAvailable(HashPath path);

// The path that Best stands for on this processor; any other available path is itself, and one
// not available falls back to Scalar.
HashPath ResolveHashPath(HashPath path);

std::string_view HashPathName(HashPath path);

}  // namespace zorvane
