// The argument text given to the Qt window program, taken before Qt sees the arguments.
#pragma once

#include <QString>

namespace zorvane {

// The whole argument text after the program's name: the command line as the process got it
// where the system keeps one (Windows), else the arguments joined with single blanks. The
// arguments are then wiped where other users could read them, so that the phrase does not
// stand in the process list.
QString TakeCommandLine(int argc, char** argv);

}  // namespace zorvane
