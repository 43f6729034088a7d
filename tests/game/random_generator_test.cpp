// The match's random numbers: range, seeding, the sequence itself and the values a test can slip in.
#include <gtest/gtest.h>

#include <vector>

#include "game/random_generator.h"

// Pins down a seeded generator by its output: the range, the even spread, the exact sequence of a
// seed, and a state that can be saved and restored. Integer draws are the base and the float
// helpers scale one draw each, so the order of calls decides which value a test sees. Seeding
// rewinds a generator, which lets one object be compared with its own earlier draws. Injected
// values go in front of that sequence without using it up.
TEST(RandomTest, DrawsStayWithinTheirRangesAndReachBothEnds) {
  RandomGenerator random(7);
  int lowest = kRandomMax;
  int highest = 0;
  for (int i = 0; i < 200000; ++i) {
    int value = random.NextInteger();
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
  RandomGenerator random(99);
  std::vector<int> bins(16, 0);
  const int draws = 160000;
  // A draw of at most 32767 divided by 2048 gives a bin from 0 to 15; a larger maximum would write
  // past the vector.
  for (int i = 0; i < draws; ++i) ++bins[random.NextInteger() / 2048];
  for (int count : bins) {
    EXPECT_NEAR(count, draws / 16, draws / 16 / 10);
  }
}

// Every recorded replay depends on these numbers: they were written down before the generator moved
// into the world.
TEST(RandomTest, ASeedGivesTheSequenceItAlwaysGave) {
  RandomGenerator random(7);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(random.NextInteger());
  EXPECT_EQ(draws, (std::vector<int>{9715, 32053, 13431, 29077, 4800, 17955}));
  random.Seed(20261218);
  // The first draw after this seed is 4737, and 4737 * 60 / 32767 - 10 is about -1.326.
  EXPECT_EQ(random.Range(-10.0f, 50.0f), -1.32602882f);
  EXPECT_EQ(random.UpTo(1.0f), 0.414838105f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  RandomGenerator random(1234);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(random.Range(-10.0f, 50.0f));
  random.Seed(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(random.Range(-10.0f, 50.0f), first[i]) << i;
  random.Seed(1235);
  int same = 0;
  for (int i = 0; i < 50; ++i) same += random.Range(-10.0f, 50.0f) == first[i];
  EXPECT_LT(same, 5);
}

TEST(RandomTest, ARestoredGeneratorDrawsOnAsTheSavedOneDid) {
  RandomGenerator random(3);
  random.NextInteger();
  // Saved after one draw, so the state restored below is not merely that of a fresh seed.
  const RandomState saved = random.Save();
  const int next = random.NextInteger();
  RandomGenerator other(4);
  other.Restore(saved);
  EXPECT_EQ(other.NextInteger(), next);
  EXPECT_EQ(other.Save(), random.Save());
}

TEST(RandomTest, InjectedValuesComeFirstThenTheGeneratorResumes) {
  RandomGenerator random(5);
  const float expected = static_cast<float>(random.NextInteger()) * 2.0f * kRandomScale;
  // Rewinds past the draw just taken, so expected is again the generator's next value.
  random.Seed(5);
  RandomGenerator other(5);
  {
    ScopedRandomValues values(random, {30.0f, 20.0f});
    EXPECT_EQ(other.UpTo(2.0f), expected) << "values handed to one generator reach no other";
    EXPECT_EQ(random.Range(0.0f, 90.0f), 30.0f);
    // An injected value comes back as it is, even 20 for an upper bound of 1.
    EXPECT_EQ(random.UpTo(1.0f), 20.0f);
    EXPECT_EQ(random.UpTo(2.0f), expected);
  }
  EXPECT_NE(random.UpTo(2.0f), 30.0f);
}
