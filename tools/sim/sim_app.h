// The simulator as a function of its arguments and streams, so tests can run it in-process.
#pragma once

#include <iostream>

namespace sim {

// Exit status: 0 done, 1 a failure while running (drawing, writing pictures), 2 bad input.
int RunSimulator(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sim
