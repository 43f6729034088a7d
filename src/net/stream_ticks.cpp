// The tick words' bits: keys low, then the presses.
#include "net/stream_ticks.h"

namespace net {
namespace {

// From the low end: player 1's keys, player 2's keys, the press count, then one bit for each
// press.
constexpr int kCountShift = 2 * kCommandBits;
constexpr int kCountBits = 4;
constexpr int kKindsShift = kCountShift + kCountBits;
constexpr TickWord kKeyMask = (1u << kCommandBits) - 1;

}  // namespace

TickWord WordOf(const TickCommands& record) {
  TickWord word = CommandBits(record.players[0]) | CommandBits(record.players[1]) << kCommandBits;
  int count = 0;
  for (PanelAction action : record.panel) {
    if (action == PanelAction::Sound) continue;
    // The bit's place is the press's place in order: Pause then Restart gives a count of 2 and
    // kind bits 10 in binary.
    if (action == PanelAction::Restart) word |= 1u << (kKindsShift + count);
    ++count;
  }
  return word | static_cast<TickWord>(count) << kCountShift;
}

bool RecordOf(TickWord word, TickCommands& record) {
  const int count = static_cast<int>(word >> kCountShift & ((1u << kCountBits) - 1));
  // Bits above the counted presses must be clear, so a count of 1 with the second kind bit set is
  // refused. The count is checked first, which also bounds the shift.
  if (count > PanelActions::kMax || word >> (kKindsShift + count) != 0) return false;
  record = TickCommands{};
  record.players[0] = CommandsFromBits(word & kKeyMask);
  record.players[1] = CommandsFromBits(word >> kCommandBits & kKeyMask);
  for (int i = 0; i < count; ++i) {
    record.panel.Add(word >> (kKindsShift + i) & 1 ? PanelAction::Restart : PanelAction::Pause);
  }
  return true;
}

void AppendTick(std::vector<TickRun>& runs, TickWord word) {
  // A full run is closed even if the word repeats, because its length less one must fit a byte:
  // 257 equal ticks become runs of 256 and 1.
  if (!runs.empty() && runs.back().word == word && runs.back().ticks < kMaxRunTicks) {
    ++runs.back().ticks;
  } else {
    runs.push_back(TickRun{word, 1});
  }
}

bool ExpandRuns(const std::vector<TickRun>& runs, std::vector<TickCommands>& out) {
  for (const TickRun& run : runs) {
    TickCommands record;
    // Runs before the bad one are already in out when this fails.
    if (!RecordOf(run.word, record)) return false;
    out.insert(out.end(), static_cast<std::size_t>(run.ticks), record);
  }
  return true;
}

int TicksIn(const std::vector<TickRun>& runs) {
  int ticks = 0;
  for (const TickRun& run : runs) ticks += run.ticks;
  return ticks;
}

}  // namespace net
