// How fast a spectator runs the final ticks it holds: all at once, silently, while far behind, then a
// tick a frame about a second behind the newest, so that the host's batches never leave it waiting.
#pragma once

namespace net {

// The ticks a spectator keeps in hand: about 1 s of play.
constexpr int kWatchBehindTicks = 40;
// Further behind than this past kWatchBehindTicks, it catches up at once.
constexpr int kWatchCatchUpTicks = 120;

// The ticks to run this frame, with `held` final ticks received, `next` the next one to run, and
// `ended` once the stream has ended (then the last ticks play out).
int WatchTicksDue(int held, int next, bool ended);

}  // namespace net
