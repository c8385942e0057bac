#pragma once
// Whether the program can reach its display before Qt tries: Qt's X11
// platform ends the program with an abort when the X server cannot be
// reached (no server on DISPLAY, a server that refuses the program's
// cookie), which tells a test run or a desktop launcher nothing useful.
#include <string>

namespace zorbly {

// Empty when the windows can be shown (or Qt is to use a platform other
// than X11); otherwise the message to print before ending with status 1.
std::string DisplayProblem();

} // namespace zorbly
