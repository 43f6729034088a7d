// The spectator's pace.
#include "net/watch_pace.h"

namespace net {

// Turns the lag into ticks to run: 161 gives 121, 160 gives 1, and 40 gives 0 until the stream
// ends.
int WatchTicksDue(int held, int next, bool ended) {
  const int lag = held - next;
  if (lag > kWatchBehindTicks + kWatchCatchUpTicks) return lag - kWatchBehindTicks;
  return lag > kWatchBehindTicks || (ended && lag > 0) ? 1 : 0;
}

}  // namespace net
