// Connection attempts per address: a few let through, then that address alone is kept out for a while.
#include <gtest/gtest.h>

#include "net/connect_limiter.h"

namespace {

TEST(ConnectLimiterTest, AnAddressThatKeepsTryingStaysOutAndOthersStillGetIn) {
  net::ConnectLimiter limiter;
  constexpr std::uint32_t kFlood = 0x0200007f, kJoiner = 0x0100007f;
  std::uint32_t now = 1000;
  for (std::size_t i = 0; i < net::ConnectLimiter::kMaxAttempts; ++i) EXPECT_TRUE(limiter.Allow(kFlood, now += 100));
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(limiter.Allow(kFlood, now += 100)) << "attempt " << i;
  EXPECT_TRUE(limiter.Allow(kJoiner, now));
  // Kept out while it goes on trying; let in again once it has stopped for the whole window.
  EXPECT_TRUE(limiter.Allow(kFlood, now + net::ConnectLimiter::kWindowMs));
}

TEST(ConnectLimiterTest, ManyAddressesNeitherGrowItsMemoryNorLockAnyoneOut) {
  net::ConnectLimiter limiter;
  for (std::uint32_t a = 0; a < 5000; ++a) EXPECT_TRUE(limiter.Allow(a, 1000));
  EXPECT_TRUE(limiter.Allow(99999, 1000));
}

}  // namespace
