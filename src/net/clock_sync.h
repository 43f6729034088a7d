// Keeping the two machines' ticks together: the round trip measured from echoed clocks, where the other
// side should be by now, and when this side, running ahead, should let a tick pass.
#pragma once

#include <cstdint>

#include "net/histogram.h"

namespace net {

constexpr int kTickMs = 25;

// The steady clock in milliseconds, as the session's clocks count: wrapping, and never 0 (0 means unset).
std::uint32_t SteadyMs();
// How long from then to now on that clock; 0 when then is the later (a packet stamped during a wait).
inline std::uint32_t ElapsedMs(std::uint32_t nowMs, std::uint32_t thenMs) {
  const auto d = static_cast<std::int32_t>(nowMs - thenMs);
  return d > 0 ? static_cast<std::uint32_t>(d) : 0u;
}

class ClockSync {
 public:
  // A commands packet came: the other side's clock, its echo of ours, its next tick and its advantage.
  void Heard(std::uint32_t nowMs, std::uint32_t sentMs, std::uint32_t echoMs, std::uint16_t echoAgeMs, int remoteTick,
             int remoteAdvantageEighths);
  // What to echo in the next packet.
  std::uint32_t EchoMs() const { return lastSentMs_; }
  std::uint16_t EchoAgeMs(std::uint32_t nowMs) const;
  // How far this side runs ahead of the other (its frame advantage), in eighths of a tick (negative:
  // behind).
  int AdvantageEighths(std::uint32_t nowMs, int currentTick) const;
  // Called once a frame before a tick would run: true when this one should be let pass. The side ahead by
  // more than about a tick lets one pass at most every kSlowEvery frames, so play only slows a little.
  bool ShouldSlow(std::uint32_t nowMs, int currentTick);

  // Another game of the other player's came back: what was heard from the last one no longer holds;
  // the round trips measured stay.
  void ForgetPeer();

  int RoundTripMs() const { return rttMs_; }
  // The median of the round trips measured, in whole milliseconds (up to 2 s).
  int MedianRoundTripMs() const;

  static constexpr int kSlowEvery = 8;

 private:
  std::uint32_t lastSentMs_ = 0;
  std::uint32_t heardAtMs_ = 0;
  bool heard_ = false;
  int remoteTick_ = -1;
  int remoteAdvantage_ = 0;
  int rttMs_ = 0;
  bool measured_ = false;
  double syncError_ = 0.0;  // this side's lead over the other's, in ticks, smoothed
  int framesSinceSlow_ = 0;
  Histogram<2001> roundTrips_;  // in milliseconds, the last bin for 2 s and more
};

}  // namespace net
