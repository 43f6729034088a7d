// Connection attempts counted by the address they come from: past a few within a while, one address is
// turned away before the session hears of it, so that one machine cannot fill the host's places.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

namespace net {

class ConnectLimiter {
 public:
  static constexpr std::size_t kMaxAttempts = 4;
  static constexpr std::uint32_t kWindowMs = 10000;
  // Addresses remembered at most; past it, with none to forget, attempts are let through.
  static constexpr std::size_t kMaxAddresses = 1024;

  // True when an attempt from address now is let through; it counts either way.
  bool Allow(std::uint32_t address, std::uint32_t nowMs);

 private:
  void Forget(std::uint32_t nowMs);

  std::map<std::uint32_t, std::deque<std::uint32_t>> attempts_;  // the times of each address's attempts
};

}  // namespace net
