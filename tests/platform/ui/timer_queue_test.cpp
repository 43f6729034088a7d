// Window timer scheduling against a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/timer_queue.h"

namespace {

using namespace std::chrono_literals;

class TimerQueueTest : public ::testing::Test {
 protected:
  // Moves the clock to t (ms since the start) and fires what is due; returns how many fired.
  int RunAt(std::chrono::milliseconds t) {
    now_ = t;
    int fired = 0;
    queue_.FireDue([&](ui::TimerQueue::Owner, unsigned) { ++fired; });
    return fired;
  }

  ui::TimerQueue::Duration now_{0};
  ui::TimerQueue queue_{[this] { return now_; }};
  const int owner_ = 0;
};

TEST_F(TimerQueueTest, FiresOncePerPeriodOnAGridThatLatenessDoesNotShift) {
  queue_.Set(&owner_, 0, 25);
  EXPECT_EQ(RunAt(24ms), 0);
  EXPECT_EQ(RunAt(25ms), 1);
  EXPECT_EQ(RunAt(25ms), 0);  // once per due time
  EXPECT_EQ(RunAt(62ms), 1);  // 12 ms late: the next is still due at 75, not at 87
  EXPECT_EQ(RunAt(74ms), 0);
  EXPECT_EQ(RunAt(75ms), 1);
  ASSERT_TRUE(queue_.TimeUntilNext());
  EXPECT_EQ(*queue_.TimeUntilNext(), 25ms);
}

// The tick-timing mode measures each tick against its place on the grid, not the time it ran.
TEST_F(TimerQueueTest, ADeliveryKnowsTheGridTimeItWasDueAt) {
  queue_.Set(&owner_, 0, 25);
  std::vector<ui::TimerQueue::Duration> dues;
  const auto deliver = [&](ui::TimerQueue::Owner owner, unsigned id) { dues.push_back(*queue_.DueOfDelivery(owner, id)); };
  for (auto t : {25ms, 53ms, 140ms}) {
    now_ = t;
    queue_.FireDue(deliver);
  }
  EXPECT_EQ(dues, (std::vector<ui::TimerQueue::Duration>{25ms, 50ms, 75ms}));  // 140 ms: the stalled grid's due time
  EXPECT_FALSE(queue_.DueOfDelivery(&owner_, 0)) << "no delivery runs now";
  EXPECT_FALSE(queue_.DueOfDelivery(&owner_, 1)) << "no such timer";
}

TEST_F(TimerQueueTest, AStallIsNotFollowedByABurst) {
  queue_.Set(&owner_, 0, 25);
  EXPECT_EQ(RunAt(25ms), 1);
  // A message box held the thread for a second: one tick, then a full period of quiet.
  EXPECT_EQ(RunAt(1030ms), 1);
  EXPECT_EQ(RunAt(1031ms), 0);
  EXPECT_EQ(RunAt(1054ms), 0);
  EXPECT_EQ(RunAt(1055ms), 1);
}

TEST_F(TimerQueueTest, OverdueTimerReportsZeroWait) {
  EXPECT_FALSE(queue_.TimeUntilNext());
  queue_.Set(&owner_, 0, 25);
  now_ = 40ms;
  ASSERT_TRUE(queue_.TimeUntilNext());
  EXPECT_EQ(*queue_.TimeUntilNext(), 0ms);
}

TEST_F(TimerQueueTest, AHandlerThatPumpsEventsIsNotEnteredAgain) {
  queue_.Set(&owner_, 0, 25);
  int depth = 0;
  int maxDepth = 0;
  int calls = 0;
  std::function<void(ui::TimerQueue::Owner, unsigned)> deliver = [&](ui::TimerQueue::Owner, unsigned) {
    ++calls;
    maxDepth = std::max(maxDepth, ++depth);
    // The handler opens a box whose loop keeps firing timers while time passes.
    for (int i = 1; i <= 4 && calls == 1; ++i) {
      now_ += 25ms;
      queue_.FireDue(deliver);
    }
    --depth;
  };
  now_ = 25ms;
  queue_.FireDue(deliver);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(maxDepth, 1);
  now_ += 25ms;
  queue_.FireDue(deliver);  // after the handler returned, the timer runs again
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerQueueTest, TimersOfOtherOwnersFireWhileOneHandlerRuns) {
  const int other = 0;
  queue_.Set(&owner_, 0, 25);
  queue_.Set(&other, 0, 25);
  std::vector<const void*> order;
  std::function<void(ui::TimerQueue::Owner, unsigned)> deliver = [&](ui::TimerQueue::Owner who, unsigned) {
    order.push_back(who);
    if (who == &other && order.size() == 2) {
      now_ += 25ms;
      queue_.FireDue(deliver);  // a modal box opened from the other timer: ours keeps ticking
    }
  };
  now_ = 25ms;
  queue_.FireDue(deliver);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &owner_);
  EXPECT_EQ(order[1], &other);
  EXPECT_EQ(order[2], &owner_);
}

TEST_F(TimerQueueTest, KillInsideAHandlerAndRestartResetTheTimer) {
  queue_.Set(&owner_, 1, 25);
  queue_.Set(&owner_, 2, 25);
  int fired = 0;
  now_ = 25ms;
  queue_.FireDue([&](ui::TimerQueue::Owner, unsigned id) {
    ++fired;
    if (id == 1) queue_.KillAll(&owner_);  // timer 2 must not fire after it was killed
  });
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(queue_.Empty());
  queue_.Set(&owner_, 1, 25);
  EXPECT_EQ(RunAt(49ms), 0);
  EXPECT_EQ(RunAt(50ms), 1);
  queue_.Set(&owner_, 1, 25);  // setting it again starts a new period from now
  EXPECT_EQ(RunAt(74ms), 0);
  EXPECT_EQ(RunAt(75ms), 1);
}

}  // namespace
