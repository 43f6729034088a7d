// How far an online match has come, for the lobby's public list: written by the match as ticks become
// final, read by the thread that keeps the host's room at the lobby.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace net {

struct MatchProgress {
  std::atomic<std::uint8_t> hostScore{0};
  std::atomic<std::uint8_t> joinerScore{0};
  std::atomic<std::uint32_t> finalTicks{0};

  void Set(int host, int joiner, int ticks) {
    hostScore = static_cast<std::uint8_t>(std::clamp(host, 0, 255));
    joinerScore = static_cast<std::uint8_t>(std::clamp(joiner, 0, 255));
    finalTicks = static_cast<std::uint32_t>(std::max(ticks, 0));
  }
};

}  // namespace net
