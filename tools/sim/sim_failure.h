// The simulator's words on the terminal and its exit statuses, one way for every part of the run.
#pragma once

#include <ostream>
#include <string>

namespace sim {

// Exit status: 1 a failure while running (drawing, writing pictures, the connection), 2 bad input.
constexpr int kRunFailure = 1;
constexpr int kBadInput = 2;

// One line on err: the simulator's name, then message made safe for a terminal. Every message that
// may quote the user's input or the other machine's words goes out through here.
void Tell(std::ostream& err, const std::string& message);

// Tells message and gives back status, for a run that stops there.
int Fail(std::ostream& err, const std::string& message, int status);

}  // namespace sim
