// Rollback: a rerun from a restored state gives the same match, the two machines of an online match
// confirm the very ticks a single machine would run, whatever the network does between them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "game/random_generator.h"
#include "net/sync_test.h"
#include "support/online_pair.h"

namespace {

// One machine through the sync test: every tick rerun from up to depth ticks back.
struct SyncTestMachine {
  // score1: player 1's goals before tick 0.
  SyncTestMachine(int depth, int score1, int bomberCooldown = rules::kFirstBomberCooldown) {
    world.random.Seed(11);
    world.score[0] = score1;
    world.bomberCooldown = bomberCooldown;
    runner.emplace(world, tick, &framing);
    check.emplace(*runner, depth);
  }
  World world;
  net::CameraFraming framing{nullptr, net::StartFraming(rules::kOpeningZoom)};
  GameTick tick{TickLinks{&world, &framing, nullptr, {}, {}}};
  std::optional<net::MatchRunner> runner;
  std::optional<net::SyncTest> check;
};

TickCommands Record(int tick) {
  TickCommands record = net::CombineInputs(VaryingKeys(net::Side::Host, tick), VaryingKeys(net::Side::Joiner, tick));
  if (tick == 300 || tick == 340) record.panel.Add(PanelAction::Pause);
  if (tick == 900) record.panel.Add(PanelAction::Restart);
  return record;
}

TEST(SyncTest, RerunsOfAWholeMatchHashAsTheFirstRun) {
  SyncTestMachine machine(8, 2);  // bombers come after the next goal
  std::string error;
  for (int t = 0; t < 4000; ++t) ASSERT_TRUE(machine.check->RunTick(Record(t), error)) << error;
  EXPECT_GT(machine.check->TicksRerun(), 4000 * 7);
}

TEST(SyncTest, ADrawThatTheMatchStateDoesNotHoldIsCaught) {
  // The bomber's course comes from outside the generator on its first run only: a rerun draws otherwise.
  SyncTestMachine machine(4, 3, 0);
  std::string error;
  bool caught = false;
  for (int t = 0; t < 400 && !caught; ++t) {
    ScopedRandomValues outside(machine.world.random, {0.001f, 45.0f, 20.0f});
    caught = !machine.check->RunTick(Record(t), error);
  }
  EXPECT_TRUE(caught);
  EXPECT_NE(error.find("ran again from tick"), std::string::npos) << error;
}

struct NetworkCase {
  const char* name;
  FakeNetwork::Link hostToJoiner;
  FakeNetwork::Link joinerToHost;
  int inputDelay;
};

void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

class OnlineRollbackTest : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(OnlineRollbackTest, BothMachinesConfirmTheTicksOfTheStraightRun) {
  const NetworkCase& c = GetParam();
  constexpr int kTicks = 2400;
  OnlinePair pair(kTicks, 5, c.inputDelay);
  pair.network.SetLink(0, c.hostToJoiner);
  pair.network.SetLink(1, c.joinerToHost);
  const int delay = c.inputDelay;
  const InputScript script = [delay](net::Side side, int tick) {
    net::SideInput input = tick < delay ? net::SideInput{} : VaryingKeys(side, tick);
    if (side == net::Side::Host && (tick == 500 || tick == 560)) input.AddShared(PanelAction::Pause);
    if (side == net::Side::Joiner && tick == 1500) input.AddShared(PanelAction::Restart);
    return input;
  };
  ASSERT_TRUE(pair.Play(script));
  for (OnlineMachine* m : {&pair.host, &pair.joiner}) {
    EXPECT_EQ(m->session.State(), net::SessionState::Finished) << m->session.EndMessage();
    EXPECT_EQ(m->hashes.size(), static_cast<std::size_t>(kTicks));
  }
  const std::vector<std::uint64_t> straight = StraightRun(script, kTicks, 5);
  ASSERT_EQ(pair.host.hashes, straight);
  ASSERT_EQ(pair.joiner.hashes, straight);
  ASSERT_EQ(pair.host.records, pair.joiner.records);
  // Either side's press is in the record of the tick it was made on, on both machines.
  EXPECT_EQ(pair.host.records[static_cast<std::size_t>(500 + 0)].panel.count, 1);
  EXPECT_EQ(pair.joiner.records[1500].panel.list[0], PanelAction::Restart);
  const net::SessionStats stats = pair.host.session.Stats();
  EXPECT_GE(stats.hashesChecked, kTicks - 8);
  if (c.hostToJoiner.lagMs > 0 && c.inputDelay == 0) {
    EXPECT_GT(stats.depths.Max(), 0) << "a delayed network should have made the session roll back";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, OnlineRollbackTest,
    ::testing::Values(NetworkCase{"clean", {}, {}, 0},
                      NetworkCase{"lag60_loss5", {60, 0, 5.0}, {60, 0, 5.0}, 0},
                      NetworkCase{"lag100_jitter30_loss10", {100, 30, 10.0}, {100, 30, 10.0}, 0},
                      NetworkCase{"uneven", {20, 0, 0.0}, {150, 20, 5.0}, 0},
                      NetworkCase{"delay2_lag50", {50, 10, 2.0}, {50, 10, 2.0}, 2}),
    [](const ::testing::TestParamInfo<NetworkCase>& param) { return std::string(param.param.name); });

TEST(OnlineRollbackTest, PredictionStopsTenTicksAheadAndWaitsForThePeer) {
  OnlinePair pair(400);
  // The joiner's packets take 1 s: the host may run only ten ticks past the joiner's last known input.
  pair.network.SetLink(1, FakeNetwork::Link{1000, 0, 0.0});
  ASSERT_TRUE(pair.Play(VaryingKeys));
  const net::SessionStats stats = pair.host.session.Stats();
  EXPECT_LE(stats.depths.Max(), net::kMaxPredictionTicks);
  EXPECT_GT(stats.waitingFrames, 10);
  EXPECT_EQ(pair.host.hashes, pair.joiner.hashes);
}

// Either side may ask for the delay to be picked: the joiner times its greeting's round trip, picks the
// one-way trip in ticks, and tells the host, so both play with the same.
TEST(OnlineRollbackTest, AnInputDelayPickedFromTheHandshakeIsTheSameOnBothSides) {
  const struct {
    int oneWayMs;
    int hostDelay, joinerDelay;
    int picked;
  } cases[] = {{0, net::kAutoInputDelay, net::kAutoInputDelay, 0},
               {50, net::kAutoInputDelay, net::kAutoInputDelay, 2},
               {100, net::kAutoInputDelay, 1, 4},
               {300, 0, net::kAutoInputDelay, 4}};
  for (const auto& c : cases) {
    OnlinePair pair(OnlinePair::Config(net::Side::Host, 400, 5, c.hostDelay),
                    OnlinePair::Config(net::Side::Joiner, 400, 5, c.joinerDelay));
    for (int side : {0, 1}) pair.network.SetLink(side, FakeNetwork::Link{c.oneWayMs, 0, 0.0});
    ASSERT_TRUE(pair.Play(VaryingKeys));
    for (const OnlineMachine* m : {&pair.host, &pair.joiner}) {
      const bool picked = (m == &pair.host ? c.hostDelay : c.joinerDelay) == net::kAutoInputDelay;
      EXPECT_EQ(m->session.InputDelayPicked(), picked);
      EXPECT_EQ(m->session.InputDelay(), picked ? c.picked : (m == &pair.host ? c.hostDelay : c.joinerDelay))
          << c.oneWayMs << " ms each way";
      EXPECT_GE(m->session.HandshakeRoundTripMs(), 2 * c.oneWayMs);
      EXPECT_EQ(m->session.State(), net::SessionState::Finished) << m->session.EndMessage();
    }
    EXPECT_EQ(pair.host.hashes, pair.joiner.hashes);
  }
}

TEST(OnlineRollbackTest, InputDelayCoveringTheLagLeavesNothingToRollBack) {
  OnlinePair pair(800, 5, 3);
  pair.network.SetLink(0, FakeNetwork::Link{30, 0, 0.0});
  pair.network.SetLink(1, FakeNetwork::Link{30, 0, 0.0});
  ASSERT_TRUE(pair.Play([](net::Side side, int tick) { return tick < 3 ? net::SideInput{} : VaryingKeys(side, tick); }));
  EXPECT_EQ(pair.host.session.Stats().depths.Quantile(0.99), 0);
  EXPECT_EQ(pair.joiner.session.Stats().depths.Quantile(0.99), 0);
}

}  // namespace

namespace {

// The host starts once the joiner's first keys show it plays, a whole one-way trip after the joiner; the
// joiner, ahead, lets ticks pass until the two run within about a tick of each other.
TEST(ClockSyncTest, TheSideAheadSlowsUntilBothRunTogether) {
  OnlinePair pair(0);
  // Four ticks each way: the joiner's lead plus the trip stays inside what prediction covers, so only
  // slowing can close the gap.
  pair.network.SetLink(0, FakeNetwork::Link{100, 10, 2.0});
  pair.network.SetLink(1, FakeNetwork::Link{100, 10, 2.0});
  std::uint32_t now = 1000;
  pair.network.SetNow(now);
  pair.network.Connect();
  int gapAtStart = -1;
  for (int frame = 0; frame < 1200; ++frame) {
    now += net::kTickMs;
    pair.network.SetNow(now);
    pair.host.Frame(now, VaryingKeys);
    pair.joiner.Frame(now, VaryingKeys);
    if (gapAtStart < 0 && pair.host.session.CurrentTick() > 0) {
      gapAtStart = pair.joiner.session.CurrentTick() - pair.host.session.CurrentTick();
    }
  }
  EXPECT_GE(gapAtStart, 3) << "the host should have started some 4 ticks behind";
  const int gap = pair.host.session.CurrentTick() - pair.joiner.session.CurrentTick();
  EXPECT_LE(std::abs(gap), 1) << "host at " << pair.host.session.CurrentTick() << ", joiner at "
                              << pair.joiner.session.CurrentTick();
  EXPECT_GE(pair.joiner.session.Stats().slowedFrames, 3);
  EXPECT_EQ(pair.joiner.session.Stats().waitingFrames, 0);
  EXPECT_LT(pair.joiner.session.Stats().slowedFrames, 40) << "slowing a little, not stopping";
}

}  // namespace

namespace {

// Past what prediction covers, confirmations come in bursts; each tick's hash must still be compared.
TEST(HashExchangeTest, EveryTickIsComparedOverALongRoundTrip) {
  constexpr int kTicks = 1200;
  OnlinePair pair(kTicks);
  pair.network.SetLink(0, FakeNetwork::Link{300, 30, 1.0});
  pair.network.SetLink(1, FakeNetwork::Link{300, 30, 1.0});
  ASSERT_TRUE(pair.Play(VaryingKeys));
  for (OnlineMachine* m : {&pair.host, &pair.joiner}) {
    EXPECT_EQ(m->session.State(), net::SessionState::Finished) << m->session.EndMessage();
    EXPECT_EQ(m->session.Stats().hashesChecked, kTicks);
    EXPECT_GT(m->session.Stats().waitingFrames, 0);
  }
}

}  // namespace

namespace {

// The session keeps the states of the prediction window only: a tick past it could never be rolled back.
TEST(RollbackDeathTest, ATickRunPastThePredictionWindowStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "checks are compiled out of this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  World world;
  GameTick tick{TickLinks{&world, nullptr, nullptr, {}, {}}};
  net::MatchRunner runner(world, tick, nullptr);
  net::RollbackSession session(runner, net::Side::Host, 0, nullptr);
  for (int t = 0; t < net::kMaxPredictionTicks; ++t) session.RunTick(net::SideInput{});
  ASSERT_FALSE(session.ReadyToRun());
  EXPECT_DEATH(session.RunTick(net::SideInput{}), "check failed: a tick run past the prediction window");
}

}  // namespace
