// A match's final ticks as the spectators' stream carries them: each tick's record as one word, and
// equal words in a row as one run, since the keys stay the same for several ticks at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "game/commands.h"

namespace net {

// Both players' key bits, then the count of shared presses and one bit for each (Restart set, Pause
// clear): 22 bits, sent as three bytes.
using TickWord = std::uint32_t;
constexpr int kTickWordBytes = 3;
// One run: this many ticks in a row with the same record; sent as a byte (the count less one) and the word.
constexpr int kMaxRunTicks = 256;
constexpr int kTickRunBytes = 1 + kTickWordBytes;

struct TickRun {
  TickWord word = 0;
  int ticks = 1;
  friend bool operator==(const TickRun&, const TickRun&) = default;
};

// Sound presses are each machine's own and never part of a final record; they are left out.
TickWord WordOf(const TickCommands& record);
// False for a word no record gives.
bool RecordOf(TickWord word, TickCommands& record);

// Adds one tick to the end of runs.
void AppendTick(std::vector<TickRun>& runs, TickWord word);
// Every tick of the runs, in order; false when a word is no record's.
bool ExpandRuns(const std::vector<TickRun>& runs, std::vector<TickCommands>& out);
int TicksIn(const std::vector<TickRun>& runs);

}  // namespace net
