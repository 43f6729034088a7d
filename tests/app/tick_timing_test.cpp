// The tick-timing mode's figures from made-up tick times.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/tick_timing.h"

namespace {

using std::chrono::microseconds;

TickTiming::Clock::time_point At(double ms) {
  return TickTiming::Clock::time_point(microseconds(static_cast<long long>(ms * 1000.0)));
}

TEST(TickTimingTest, ReportsMeanPeriodPercentileLateAndNestedTicks) {
  TickTiming timing(5);
  const double starts[] = {0.0, 25.0, 50.5, 79.0, 100.0};  // periods 25, 25.5, 28.5, 21
  for (double t : starts) {
    EXPECT_FALSE(timing.Done());
    timing.TickBegins(At(t));
    if (t == 50.5) {
      timing.TickBegins(At(t + 1));  // a tick started inside another is counted, not recorded
      timing.TickEnds(At(t + 2));
    }
    timing.TickEnds(At(t + 3));
  }
  ASSERT_TRUE(timing.Done());
  const TickTiming::Figures f = timing.Compute();
  EXPECT_EQ(f.ticks, 5);
  EXPECT_DOUBLE_EQ(f.meanPeriodMs, 25.0);
  EXPECT_NEAR(f.p99DeviationMs, 4.0, 1e-9);  // the worst of |0|, |0.5|, |3.5|, |4|
  EXPECT_EQ(f.lateTicks, 1);                  // only 28.5 ms is over 27 ms
  EXPECT_EQ(f.nestedTicks, 1);
  EXPECT_GE(f.firstFrameMs, 0.0);             // the process's own age at the first tick's end
}

TEST(TickTimingTest, TheVariableMustBeATickCount) {
  struct Case { const char* value; bool on; } cases[] = {{"400", true}, {"2", true}, {"1", false}, {"abc", false},
                                                         {"40x", false}, {"", false}, {"-5", false}};
  for (const Case& c : cases) {
    setenv(TickTiming::kVariable, c.value, 1);
    EXPECT_EQ(TickTiming::FromEnvironment().has_value(), c.on) << c.value;
  }
  unsetenv(TickTiming::kVariable);
  EXPECT_FALSE(TickTiming::FromEnvironment().has_value());
}

}  // namespace
