// Requests counted by the address they come from, as a bucket of tokens that refills at a steady rate:
// a burst is let through, a flood is not. The table of addresses is bounded; when it is full of
// addresses still counted, a new one is refused rather than let in unchecked.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace lobby {

class RateLimiter {
 public:
  // burst requests at once, then one each refillMs; at most maxAddresses remembered.
  RateLimiter(int burst, std::uint32_t refillMs, std::size_t maxAddresses);

  // True when a request from ip now is let through; it takes a token when it is.
  bool Allow(std::uint32_t ip, std::uint64_t nowMs);
  // Whether Allow would let it through now, taking nothing: for a request that counts only once its
  // answer says so.
  bool Allows(std::uint32_t ip, std::uint64_t nowMs);
  // Whether ip was refused since it was last let through, and marks it told: so one line is logged
  // per flood, not one per packet.
  bool FirstRefusal(std::uint32_t ip);
  std::size_t Addresses() const { return buckets_.size(); }

 private:
  struct Bucket {
    std::uint64_t fullAtMs = 0;  // when the bucket is full again; the tokens follow from it
    bool refusalTold = false;
  };
  int Tokens(const Bucket& bucket, std::uint64_t nowMs) const;
  // Drops the addresses whose buckets are full again: they are no different from new ones.
  void ForgetFull(std::uint64_t nowMs);

  int burst_;
  std::uint32_t refillMs_;
  std::size_t maxAddresses_;
  std::unordered_map<std::uint32_t, Bucket> buckets_;
};

}  // namespace lobby
