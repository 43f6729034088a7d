// Two matches in one process cannot touch each other: run side by side a tick at a time, and one of
// them also taken back and run again in between, each gives exactly the trace it gives alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/camera_framing.h"
#include "net/match_runner.h"
#include "rules/match_rules.h"
#include "sim_match.h"
#include "support/random_players.h"
#include "trace_line.h"

namespace {

constexpr int kTicks = 3000;

struct Plan {
  std::uint64_t seed;
  std::uint32_t keys;
};

// The simulator's match with its views moved through the framing, as an online match runs it, played
// by random keys; bombers fly from the start, so the generator is drawn from all along.
class TracedMatch {
 public:
  explicit TracedMatch(Plan plan) : players_(plan.keys), match_(std::set<sim::SoundFailure>{}) {
    match_.SizeViewsWithoutWindows();
    match_.Start(plan.seed, {});
    match_.world.score[0] = rules::kBomberScore;
    match_.world.bomberCooldown = 0;
    framing_.emplace(&match_.fieldView, net::StartFraming(match_.world.zoom));
    tick_.emplace(TickLinks{&match_.world, &*framing_, &match_.sounds,
                            ScoreLabels{&match_.player1Label, &match_.player2Label}, {}});
    runner_.emplace(match_.world, *tick_, &*framing_);
  }

  // The next tick, shown; its trace line.
  std::string Step() {
    const int t = static_cast<int>(commands_.size());
    commands_.push_back(players_.Next(match_.world.paused));
    runner_->Run(commands_.back(), GameTick::Presentation::Shown);
    hashes_.push_back(match_.StateHash());
    return sim::TraceLine(t, match_, match_.TakeEvents(), hashes_.back());
  }
  // Where the match stands before the next tick.
  net::Snapshot Save() {
    net::Snapshot snapshot;
    runner_->Save(snapshot);
    return snapshot;
  }
  // Back to a snapshot taken before tick from, and silently through every tick since, as a rollback
  // does; the first tick that then hashes otherwise than the first time, or -1.
  int RunAgainFrom(const net::Snapshot& snapshot, int from) {
    runner_->Restore(snapshot);
    for (int t = from; t < static_cast<int>(commands_.size()); ++t) {
      runner_->Run(commands_[static_cast<std::size_t>(t)], GameTick::Presentation::Silent);
      if (match_.StateHash() != hashes_[static_cast<std::size_t>(t)]) return t;
    }
    return -1;
  }

 private:
  RandomPlayers players_;
  sim::SimMatch match_;
  std::optional<net::CameraFraming> framing_;
  std::optional<GameTick> tick_;
  std::optional<net::MatchRunner> runner_;
  std::vector<TickCommands> commands_;
  std::vector<std::uint64_t> hashes_;
};

std::vector<std::string> Alone(Plan plan) {
  TracedMatch match(plan);
  std::vector<std::string> trace;
  for (int t = 0; t < kTicks; ++t) trace.push_back(match.Step());
  return trace;
}

TEST(InterleavedMatchesTest, EachGivesItsOwnTraceWhileTheOtherRunsAndIsTakenBack) {
  const Plan planA{11, 5};
  const Plan planB{12, 6};
  const std::vector<std::string> aloneA = Alone(planA);
  const std::vector<std::string> aloneB = Alone(planB);
  ASSERT_NE(aloneA, aloneB) << "the two plans must give two different matches";

  TracedMatch a(planA);
  TracedMatch b(planB);
  std::vector<std::string> traceA;
  std::vector<std::string> traceB;
  std::optional<net::Snapshot> savedB;
  constexpr int kSaveAt = 700;
  constexpr int kRunAgainAt = 1900;
  for (int t = 0; t < kTicks; ++t) {
    if (t == kSaveAt) savedB = b.Save();
    traceA.push_back(a.Step());
    if (t == kRunAgainAt) {
      ASSERT_EQ(b.RunAgainFrom(*savedB, kSaveAt), -1) << "the rerun of B";
    }
    traceB.push_back(b.Step());
  }
  for (int t = 0; t < kTicks; ++t) {
    ASSERT_EQ(traceA[static_cast<std::size_t>(t)], aloneA[static_cast<std::size_t>(t)]) << "A at tick " << t;
    ASSERT_EQ(traceB[static_cast<std::size_t>(t)], aloneB[static_cast<std::size_t>(t)]) << "B at tick " << t;
  }
}

}  // namespace
