// The limiter: a short list of recent times per address, old ones dropped as new ones come.
#include "net/connect_limiter.h"

#include "net/clock_sync.h"

namespace net {

bool ConnectLimiter::Allow(std::uint32_t address, std::uint32_t nowMs) {
  if (attempts_.size() >= kMaxAddresses && attempts_.find(address) == attempts_.end()) Forget(nowMs);
  if (attempts_.size() >= kMaxAddresses && attempts_.find(address) == attempts_.end()) return true;
  std::deque<std::uint32_t>& times = attempts_[address];
  while (!times.empty() && ElapsedMs(nowMs, times.front()) >= kWindowMs) times.pop_front();
  const bool allowed = times.size() < kMaxAttempts;
  // A refused attempt counts too, in place of the oldest, so that an address that keeps trying stays out.
  if (!allowed) times.pop_front();
  times.push_back(nowMs);
  return allowed;
}

void ConnectLimiter::Forget(std::uint32_t nowMs) {
  std::erase_if(attempts_, [nowMs](const auto& entry) {
    return entry.second.empty() || ElapsedMs(nowMs, entry.second.back()) >= kWindowMs;
  });
}

}  // namespace net
