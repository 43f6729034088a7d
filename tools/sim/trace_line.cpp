// The simulator's trace line: the match's own line with the sim's sounds, messages and labels.
#include "trace_line.h"

#include "trace/match_trace.h"

namespace sim {

std::string TraceLine(int tick, SimMatch& match, const TickEvents& events, std::uint64_t hash) {
  const trace::TickTrace traced{tick,          &match.fieldView.requestedExtents,
                                {match.player1Label.text, match.player2Label.text},
                                events.sounds, events.messages,
                                hash};
  return trace::TraceLine(match.world, traced);
}

}  // namespace sim
