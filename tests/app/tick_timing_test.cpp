// The tick-timing mode's figures from made-up tick times.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>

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

TickTiming::Duration Ms(double ms) { return TickTiming::Duration(ms); }

// Each late tick is put down to what held it up most: a late wake, events handled first, or the loop
// still busy at the due time with the tick before (or its painting or presenting).
TEST(TickTimingTest, LateTicksArePutDownToThePhaseThatHeldThemUp) {
  struct Tick {
    double due, waitBegan, waitEnded, begins, ends, painting, presenting;
  };
  const Tick ticks[] = {
      {0, 0, 0, 0, 1, 0, 0},                // the first: no period before it
      {25, 2, 25.1, 25.1, 26, 0.1, 0.3},    // on time
      {50, 27, 54.1, 54.1, 55, 0.1, 0.3},   // woken 4.1 ms after its due time
      {75, 56, 75, 75, 103, 0.1, 0.3},      // on time, but its frames take 28 ms
      {100, 103.2, 103.2, 103.3, 104, 0.1, 0.2},  // so the loop only waits after the due time
      {125, 103, 125, 125, 126, 0.1, 6},    // a slow present, done well before the due time
      {150, 127, 150, 153, 154, 0.1, 0.3},  // events handled for 3 ms before the tick
  };
  TickTiming timing(static_cast<int>(std::size(ticks)));
  for (const Tick& t : ticks) {
    const TickTiming::Round round{t.due == 0 ? TickTiming::Clock::time_point{} : At(t.due), At(t.waitBegan),
                                  At(t.waitEnded), Ms(t.painting), Ms(t.presenting)};
    timing.TickBegins(At(t.begins), round);
    timing.TickEnds(At(t.ends));
  }
  const TickTiming::Figures f = timing.Compute();
  EXPECT_EQ(f.lateTicks, 3);
  EXPECT_EQ(f.lateBy[TickTiming::kWoken], 1);
  EXPECT_EQ(f.lateBy[TickTiming::kTick], 1);
  EXPECT_EQ(f.lateBy[TickTiming::kEvents], 1);
  EXPECT_EQ(f.lateBy[TickTiming::kPainting], 0);
  EXPECT_EQ(f.lateBy[TickTiming::kPresenting], 0);
  EXPECT_NEAR(f.phases[TickTiming::kWoken].worstMs, 4.1, 1e-6);
  EXPECT_NEAR(f.phases[TickTiming::kEvents].worstMs, 3.0, 1e-6);
  EXPECT_NEAR(f.phases[TickTiming::kTick].worstMs, 28.0, 1e-6);
  EXPECT_NEAR(f.phases[TickTiming::kPresenting].worstMs, 6.0, 1e-6);
  EXPECT_NEAR(f.phases[TickTiming::kTick].medianMs, 0.9, 1e-6);  // of 1, 0.9, 0.9, 28, 0.7, 1
  const std::string text = TickTiming::Format(f);
  EXPECT_NE(text.find("\ntick phases (median / 99th percentile / worst, ms): woken after the due time 0.000 / 4.100 / 4.100"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("late ticks by cause: woken after the due time 1, events before the tick 1, the tick before with "
                      "its frames 1, painting 0, presenting 0"),
            std::string::npos)
      << text;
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
