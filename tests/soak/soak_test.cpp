// A million ticks of random play through the game's own tick, checking the match's invariants after each.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/panel_commands.h"
#include "input/key_bindings.h"
#include "objects/furniture.h"
#include "sim_match.h"
#include "rules/match_rules.h"
#include "support/random_players.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (GCC ships the runtime but not that header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer a tick costs some twenty times as much, and a million would outrun the test
// runner's two minutes a test; a quarter of them still plays dozens of matches to the end in ~40 s.
constexpr int kTicks = 250000;
#else
constexpr int kTicks = 1000000;
#endif
constexpr int kSettledTicks = 1000;
using rules::kOpeningZoom;
using rules::kWallBottom;
using rules::kWallLeft;
using rules::kWallRight;
using rules::kWallTop;
using rules::kWinningScore;
// A grown buffer may round up by this much more than its new slots.
constexpr std::size_t kMallocGranule = 16;


#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of bytes in live allocations: exact, the quarantine is not in it.
std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
// glibc's own figures count the chunks parked in its per-thread cache as in use, so they wander with
// the order of frees; the test binary counts what operator new hands out instead.
std::atomic<std::size_t> liveBytes{0};
std::size_t HeapInUse() { return liveBytes.load(); }
#endif

std::size_t BytesPerSplat() {
  const std::size_t before = HeapInUse();
  const auto splat = MakeSplat(Vec3{0.0f, 0.0f, 0.0f});
  return HeapInUse() - before;
}

// Every float the trace shows.
std::vector<float> TracedFloats(sim::SimMatch& match) {
  World& w = match.world;
  std::vector<float> values = {w.zoom,
                               w.ball.GetCentrePoint()->x,
                               w.ball.GetCentrePoint()->y,
                               w.ball.GetVelocity().x,
                               w.ball.GetVelocity().y,
                               w.ball.GetRadius(),
                               w.bomber.body.GetX(),
                               w.bomber.body.GetY(),
                               w.bomber.velocity.x,
                               w.bomber.velocity.y,
                               w.bomber.plane->body.GetAngle(),
                               w.banner.growth,
                               match.fieldView.requestedExtents.left,
                               match.fieldView.requestedExtents.bottom,
                               match.fieldView.requestedExtents.right,
                               match.fieldView.requestedExtents.top};
  for (Robot* robot : {&w.robot1, &w.robot2}) {
    values.insert(values.end(), {robot->body.GetX(), robot->body.GetY(), robot->body.GetAngle(), robot->velocity.x,
                                 robot->velocity.y, robot->kicker->body.GetY()});
  }
  return values;
}

class SoakTest : public ::testing::Test {
 protected:
  SoakTest() : match(std::set<sim::SoundFailure>{}) {
    match.SizeViewsWithoutWindows();
    match.Start(20261218, {});
    // Enough for any one tick's sounds, so the log's buffer is made once.
    match.player.events.reserve(64);
  }

  void CheckAfterTick(int t) {
    World& w = match.world;
    for (float value : TracedFloats(match)) ASSERT_TRUE(std::isfinite(value)) << "tick " << t;
    for (const Robot* robot : {&w.robot1, &w.robot2}) {
      const float x = robot->body.GetX();
      const float y = robot->body.GetY();
      ASSERT_TRUE(x >= kWallLeft && x <= kWallRight && y >= kWallBottom && y <= kWallTop)
          << "tick " << t << ": robot at " << x << ", " << y;
    }
    if (w.ball.IsVisible()) {
      const Vec3 c = *w.ball.GetCentrePoint();
      ASSERT_TRUE(c.x >= field.xmin && c.x <= field.xmax && c.y >= field.ymin && c.y <= field.ymax)
          << "tick " << t << ": ball at " << c.x << ", " << c.y;
      for (const Robot* robot : {&w.robot1, &w.robot2}) {
        const Vec3 local = robot->ToBodyFrame(c);
        ASSERT_FALSE(std::fabs(local.x) < Robot::kBodyHalfSize.x && std::fabs(local.y) < Robot::kBodyHalfSize.y)
            << "tick " << t << ": ball inside a robot's body at " << local.x << ", " << local.y << " from its centre";
      }
    }
    for (int s : w.score) ASSERT_TRUE(s >= 0 && s <= kWinningScore) << "tick " << t << ": score " << s;
    // The tick's zoom step always runs first, so the opening zoom after a tick means the match
    // restarted inside it; only a bomb released after the restart may have left a splat since.
    if (w.zoom == kOpeningZoom) {
      ++resets;
      const auto& splats = w.splats.nodes;
      ASSERT_TRUE(splats.empty() || (splats.size() == 1 && splats[0] == w.newSplat))
          << "tick " << t << ": " << splats.size() << " splats after the restart";
    }
  }

  sim::SimMatch match;
  FieldBounds field = ReadFieldBounds(match.world.field);
  int resets = 0;
};

TEST_F(SoakTest, AMillionTicksOfRandomPlayKeepTheMatchSoundAndItsMemoryFlat) {
  RandomPlayers players(7);
  const std::size_t bytesPerSplat = BytesPerSplat();
  std::size_t settledBytes = 0;
  std::size_t settledSplats = 0;
  std::size_t settledSlots = 0;
  int goals = 0;
  int bombs = 0;
  int lastGoalCounter = 0;
  for (int t = 0; t < kTicks; ++t) {
    const TickCommands commands = players.Next(match.world.paused);
    if (const int player = players.ScoreBoost(); player != 0) match.world.score[player - 1] = kWinningScore - 1;
    const bool restarts = std::find(commands.panel.begin(), commands.panel.end(), PanelAction::Restart) !=
                          commands.panel.end();
    const std::size_t splatsBefore = match.world.splats.nodes.size();
    match.tick.Run(commands);
    if (restarts) {
      ++resets;
      // A restart takes the old match's bomber with it, so no bomb can fall in the rest of the tick.
      ASSERT_TRUE(match.world.splats.nodes.empty()) << "splats left after the panel's restart, tick " << t;
    }
    // The fake player's log is the test's own record, not the game's memory.
    match.player.events.clear();
    CheckAfterTick(t);
    if (HasFatalFailure()) return;
    goals += match.world.counters.goalCounter == 1 && lastGoalCounter != 1;
    bombs += match.world.splats.nodes.size() > splatsBefore ? 1 : 0;
    lastGoalCounter = match.world.counters.goalCounter;
    if (t + 1 == kSettledTicks) {
      settledBytes = HeapInUse();
      settledSplats = match.world.splats.nodes.size();
      settledSlots = match.world.splats.nodes.capacity();
    }
  }

  EXPECT_TRUE(match.sink.messages.empty()) << "a healthy match reports nothing: " << match.sink.messages[0].text;
  // Without goals and restarts the checks above would have seen little of the match.
  EXPECT_GT(goals, kTicks / 50000);
  EXPECT_GT(bombs, kTicks / 100000);
  EXPECT_GT(resets, kTicks / 100000);
  const std::size_t splats = match.world.splats.nodes.size();
  const std::size_t slots = match.world.splats.nodes.capacity();
  const std::size_t allowance = (splats > settledSplats ? (splats - settledSplats) * bytesPerSplat : 0) +
                                (slots > settledSlots ? (slots - settledSlots) * sizeof(void*) + kMallocGranule : 0);
  EXPECT_LE(HeapInUse(), settledBytes + allowance)
      << "heap after " << kSettledTicks << " ticks: " << settledBytes << " bytes, " << settledSplats << " splats; at the end "
      << splats << " splats";
  // Kept in the XML report (after the heap is measured: the report's own strings live on it).
  RecordProperty("goals", goals);
  RecordProperty("bombs", bombs);
  RecordProperty("resets", resets);
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// The counting allocator for the whole test binary; it hands every request on to malloc and free,
// which is the pairing the compiler's mismatch warning cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  liveBytes += malloc_usable_size(p);
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) liveBytes += malloc_usable_size(p);
  return p;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
#endif
