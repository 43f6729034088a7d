// The clock arithmetic: unsigned milliseconds that wrap, round trips that ignore what the other side held.
#include "net/clock_sync.h"

#include <algorithm>
#include <chrono>

namespace net {
namespace {

// A round trip longer than this is a stray echo, not a measurement.
constexpr std::uint32_t kMaxRoundTripMs = 10000;

}  // namespace

std::uint32_t SteadyMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  return ms == 0 ? 1 : ms;
}

void ClockSync::Heard(std::uint32_t nowMs, std::uint32_t sentMs, std::uint32_t echoMs, std::uint16_t echoAgeMs,
                      int remoteTick, int remoteAdvantageEighths) {
  lastSentMs_ = sentMs;
  heardAtMs_ = nowMs;
  heard_ = true;
  if (echoMs != 0) {
    const std::uint32_t rtt = nowMs - echoMs - echoAgeMs;
    if (rtt <= kMaxRoundTripMs) {
      rttMs_ = measured_ ? (rttMs_ * 7 + static_cast<int>(rtt) + 4) / 8 : static_cast<int>(rtt);
      measured_ = true;
      roundTrips_.Add(static_cast<int>(rtt));
    }
  }
  // Packets may come out of order: the latest tick heard stands.
  if (remoteTick > remoteTick_) {
    remoteTick_ = remoteTick;
    remoteAdvantage_ = remoteAdvantageEighths;
  }
}

std::uint16_t ClockSync::EchoAgeMs(std::uint32_t nowMs) const {
  if (!heard_) return 0;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(ElapsedMs(nowMs, heardAtMs_), 0xFFFFu));
}

int ClockSync::AdvantageEighths(std::uint32_t nowMs, int currentTick) const {
  if (remoteTick_ < 0) return 0;
  // Where the other side stands now: its tick as sent, and the ticks since, half a round trip and the age.
  const double since = (rttMs_ / 2.0 + static_cast<double>(ElapsedMs(nowMs, heardAtMs_))) / kTickMs;
  const double lead = currentTick - (remoteTick_ + since);
  return static_cast<int>(std::clamp(lead * 8.0, -30000.0, 30000.0));
}

bool ClockSync::ShouldSlow(std::uint32_t nowMs, int currentTick) {
  framesSinceSlow_ += 1;
  if (remoteTick_ < 0) return false;
  // Both sides estimate their lead; half the difference cancels what either gets wrong about the delay.
  const double error = (AdvantageEighths(nowMs, currentTick) - remoteAdvantage_) / 16.0;
  syncError_ += (error - syncError_) / 8.0;
  if (syncError_ < 1.0 || framesSinceSlow_ < kSlowEvery) return false;
  framesSinceSlow_ = 0;
  return true;
}

void ClockSync::ForgetPeer() {
  lastSentMs_ = 0;
  heardAtMs_ = 0;
  heard_ = false;
  remoteTick_ = -1;
  remoteAdvantage_ = 0;
  syncError_ = 0.0;
}

int ClockSync::MedianRoundTripMs() const { return roundTrips_.Quantile(0.5); }

}  // namespace net
