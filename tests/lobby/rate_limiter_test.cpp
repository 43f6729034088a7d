// The per-address limit: a burst, then one a period; a full table turns new addresses away.
#include <gtest/gtest.h>

#include "lobby/rate_limiter.h"

namespace {

TEST(RateLimiter, LetsABurstThroughThenOneEachPeriod) {
  lobby::RateLimiter limiter(3, 1000, 16);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow(1, 0)) << i;
  EXPECT_FALSE(limiter.Allow(1, 0));
  EXPECT_FALSE(limiter.Allow(1, 999));
  EXPECT_TRUE(limiter.Allow(1, 1000));
  EXPECT_FALSE(limiter.Allow(1, 1000));
  EXPECT_TRUE(limiter.Allow(2, 1000)) << "each address has its own bucket";
  // Refused tries take nothing: after the whole burst's time the bucket is full again.
  EXPECT_TRUE(limiter.Allow(1, 4000));
  EXPECT_TRUE(limiter.Allow(1, 4000));
  EXPECT_TRUE(limiter.Allow(1, 4000));
  EXPECT_FALSE(limiter.Allow(1, 4000));
}

TEST(RateLimiter, AskingWhetherItAllowsTakesNothing) {
  lobby::RateLimiter limiter(2, 1000, 1);
  for (int ask = 0; ask < 5; ++ask) EXPECT_TRUE(limiter.Allows(1, 0)) << ask;
  // Only the tokens Allow takes show in the answers after.
  for (const bool tokenLeft : {true, false}) {
    EXPECT_TRUE(limiter.Allow(1, 0));
    EXPECT_EQ(limiter.Allows(1, 0), tokenLeft);
  }
  EXPECT_FALSE(limiter.Allows(2, 0)) << "the table is full";
  EXPECT_TRUE(limiter.Allows(1, 1000)) << "a token back after its period";
  EXPECT_EQ(limiter.Addresses(), 1u);
}

TEST(RateLimiter, TellsOfEachFloodOnce) {
  lobby::RateLimiter limiter(1, 1000, 16);
  EXPECT_TRUE(limiter.Allow(1, 0));
  EXPECT_FALSE(limiter.Allow(1, 0));
  EXPECT_TRUE(limiter.FirstRefusal(1));
  EXPECT_FALSE(limiter.FirstRefusal(1));
  EXPECT_TRUE(limiter.Allow(1, 1000));
  EXPECT_FALSE(limiter.Allow(1, 1000));
  EXPECT_TRUE(limiter.FirstRefusal(1)) << "a new flood after a request let through";
}

TEST(RateLimiter, AFullTableRefusesNewAddressesUntilOnesAreForgotten) {
  lobby::RateLimiter limiter(2, 1000, 4);
  for (std::uint32_t ip = 0; ip < 4; ++ip) EXPECT_TRUE(limiter.Allow(ip, 0));
  EXPECT_FALSE(limiter.Allow(99, 500)) << "every address still counted";
  EXPECT_TRUE(limiter.Allow(99, 1000)) << "the full buckets are forgotten";
  EXPECT_LE(limiter.Addresses(), 4u);
}

}  // namespace
