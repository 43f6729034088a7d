// The match's random numbers: range, seeding and the values a test can slip in.
#include <gtest/gtest.h>

#include <vector>

#include "game/random.h"

// Checks the match's random draws from fixed seeds, so that a run can be repeated: first raw
// integers, then floats scaled by kRandomScale, then values injected ahead of the generator. The
// generator is shared state, so a test that draws from it seeds it first.
TEST(RandomTest, DrawsStayWithinTheirRangesAndReachBothEnds) {
  SeedRandom(7);
  int lowest = kRandomMax;
  int highest = 0;
  // With 32768 possible values, each is expected about six times in this many draws.
  for (int i = 0; i < 200000; ++i) {
    int value = RandomInteger();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, kRandomMax);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, kRandomMax);
}

TEST(RandomTest, TopDrawGivesExactlyTheUpperBound) {
  // The scale is 1/32767 in single precision: the largest draw must not overshoot the bound.
  EXPECT_LE(static_cast<float>(kRandomMax) * 1.0f * kRandomScale, 1.0f);
  EXPECT_LE(static_cast<float>(kRandomMax) * 90.0f * kRandomScale + 0.0f, 90.0f);
  EXPECT_LE(static_cast<float>(kRandomMax) * 60.0f * kRandomScale - 10.0f, 50.0f);
}

TEST(RandomTest, SpreadsEvenlyOverSixteenBins) {
  SeedRandom(99);
  std::vector<int> bins(16, 0);
  const int draws = 160000;
  // The values 0 to 32767 split into 16 bins of 2048, so the top draw lands at index 15. A bin
  // should hold 10000 draws, give or take 1000.
  for (int i = 0; i < draws; ++i) ++bins[RandomInteger() / 2048];
  for (int count : bins) {
    EXPECT_NEAR(count, draws / 16, draws / 16 / 10);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  SeedRandom(1234);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandomRange(-10.0f, 50.0f));
  SeedRandom(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomRange(-10.0f, 50.0f), first[i]) << i;
  SeedRandom(1235);
  int same = 0;
  for (int i = 0; i < 50; ++i) same += RandomRange(-10.0f, 50.0f) == first[i];
  EXPECT_LT(same, 5);
}

TEST(RandomTest, InjectedValuesComeFirstThenTheGeneratorResumes) {
  SeedRandom(5);
  // The generator's first draw after this seed. The third call below must equal it, which shows
  // that injected values use up no draws.
  const float expected = static_cast<float>(RandomInteger()) * 2.0f * kRandomScale;
  SeedRandom(5);
  {
    ScopedRandomValues values({30.0f, 20.0f});
    EXPECT_EQ(RandomRange(0.0f, 90.0f), 30.0f);
    // An injected value comes back as it is, without scaling or clamping: 20 although the bound is
    // 1.
    EXPECT_EQ(RandomUpTo(1.0f), 20.0f);
    EXPECT_EQ(RandomUpTo(2.0f), expected);
  }
  EXPECT_NE(RandomUpTo(2.0f), 30.0f);
}
