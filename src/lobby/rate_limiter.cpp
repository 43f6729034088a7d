// The token buckets, each kept as the time it is full again, so nothing ticks while nobody asks.
#include "lobby/rate_limiter.h"

namespace lobby {

RateLimiter::RateLimiter(int burst, std::uint32_t refillMs, std::size_t maxAddresses)
    : burst_(burst), refillMs_(refillMs), maxAddresses_(maxAddresses) {}

int RateLimiter::Tokens(const Bucket& bucket, std::uint64_t nowMs) const {
  if (bucket.fullAtMs <= nowMs) return burst_;
  // The time until full, counted in tokens and rounded up: with refillMs_ 1000 and burst_ 5, a
  // bucket full in 1500 ms lacks 2 tokens and holds 3.
  const std::uint64_t missing = (bucket.fullAtMs - nowMs + refillMs_ - 1) / refillMs_;
  return missing >= static_cast<std::uint64_t>(burst_) ? 0 : burst_ - static_cast<int>(missing);
}

void RateLimiter::ForgetFull(std::uint64_t nowMs) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    it = it->second.fullAtMs <= nowMs ? buckets_.erase(it) : std::next(it);
  }
}

bool RateLimiter::Allows(std::uint32_t ip, std::uint64_t nowMs) {
  const auto found = buckets_.find(ip);
  if (found != buckets_.end()) return Tokens(found->second, nowMs) > 0;
  // The whole table is swept only when a new address finds it full.
  if (buckets_.size() >= maxAddresses_) ForgetFull(nowMs);
  return buckets_.size() < maxAddresses_;
}

bool RateLimiter::Allow(std::uint32_t ip, std::uint64_t nowMs) {
  if (!Allows(ip, nowMs)) return false;
  Bucket& bucket = buckets_[ip];
  // Taking a token moves the full time one refill later, counted from now if the bucket was
  // already full, so idle time never saves up more than burst_.
  bucket.fullAtMs = (bucket.fullAtMs > nowMs ? bucket.fullAtMs : nowMs) + refillMs_;
  bucket.refusalTold = false;
  return true;
}

bool RateLimiter::FirstRefusal(std::uint32_t ip) {
  const auto found = buckets_.find(ip);
  // An address refused because the table is full has no bucket, so it yields false.
  if (found == buckets_.end() || found->second.refusalTold) return false;
  found->second.refusalTold = true;
  return true;
}

}  // namespace lobby
