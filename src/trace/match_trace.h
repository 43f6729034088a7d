// The match after a tick as one line of JSON: the simulator's trace, and what a bot reads each tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/message_box.h"
#include "views/device_viewport.h"

class World;

namespace trace {

// What a line shows beyond the World's own state.
struct TickTrace {
  int tick = 0;
  const RequestedExtents* field = nullptr;   // the field view's rectangle
  std::string labels[2];                     // the panel's score labels
  std::vector<std::string> sounds;           // good, bad, bomb, back, stop:back
  std::vector<report::Message> messages;     // shown during the tick
  std::uint64_t hash = 0;                    // the match state's hash after the tick
};

// The line, without its newline; the hash is written as 16 hex digits.
std::string TraceLine(World& world, const TickTrace& tick);

}  // namespace trace
