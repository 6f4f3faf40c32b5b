// How the command line upper-cases a triad it is given, without a toolkit's case tables.
#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// The text upper-cased as far as a triad can tell: a-z, and the two characters outside ASCII
// whose upper-case form spells letters of the tables (dotless i as I, the ligature fi as FI).
// Every text spells the same triad, or none, as its full Unicode upper-case form, so the
// command line agrees with the window whatever is typed.
std::u16string UpperCaseTriadText(std::u16string_view text);

}  // namespace zorvane
