// One line of the simulator's trace: the match's state after a tick, as a JSON object.
#pragma once

#include <cstdint>
#include <string>

#include "sim_match.h"

namespace sim {

// hash: the match state's hash after the tick, written as 16 hex digits.
std::string TraceLine(int tick, SimMatch& match, const TickEvents& events, std::uint64_t hash);

}  // namespace sim
