// ASCII text, as numbers and the version are written, in the form's UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// The same characters as UTF-16; each byte must be ASCII.
inline std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace zorvane
