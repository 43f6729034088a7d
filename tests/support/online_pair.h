// Two machines playing one online match in one test, over the fake network, on its clock: each has its
// own World, tick, framing and session; the match's inputs come from the test.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/game_tick.h"
#include "game/world.h"
#include "rules/match_rules.h"
#include "net/match_runner.h"
#include "net/peer_session.h"
#include "support/fake_network.h"

// The input a side gives for a tick.
using InputScript = std::function<net::SideInput(net::Side side, int tick)>;

// Keys that change every few ticks, differently for each side: enough to mispredict often.
net::SideInput VaryingKeys(net::Side side, int tick);

struct OnlineMachine : net::ConfirmedTickSink {
  OnlineMachine(net::Transport& transport, net::SessionConfig config);
  void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) override;
  // One 25 ms frame: what arrived, a tick when one is due, the packet out.
  void Frame(std::uint32_t nowMs, const InputScript& script);

  net::Side sideOf;
  World world;
  net::CameraFraming framing{nullptr, net::StartFraming(rules::kOpeningZoom)};
  GameTick tick{TickLinks{&world, &framing, nullptr, {}, {}}};
  std::optional<net::MatchRunner> runner;
  net::PeerSession session;
  std::vector<TickCommands> records;  // every final tick's record, in order
  std::vector<std::uint64_t> hashes;  // and its state hash
  std::function<void(OnlineMachine&)> afterTick;  // a test's hook after each tick this machine runs
};

class OnlinePair {
 public:
  // A match of ticks ticks from seed, both sides with this input delay.
  OnlinePair(int ticks, std::uint64_t seed = 5, int inputDelay = 0);
  OnlinePair(net::SessionConfig hostConfig, net::SessionConfig joinerConfig);

  static net::SessionConfig Config(net::Side side, int ticks, std::uint64_t seed, int inputDelay);

  // Frames of 25 ms until both are done (finished or ended) or maxFrames have gone; false on the latter.
  bool Play(const InputScript& script, int maxFrames = 100000);
  std::uint32_t Now() const { return now_; }

  FakeNetwork network;
  OnlineMachine host;
  OnlineMachine joiner;

 private:
  std::uint32_t now_ = 1000;
};

// The same match run straight through on one machine: each tick's state hash.
std::vector<std::uint64_t> StraightRun(const InputScript& script, int ticks, std::uint64_t seed);
// These records run straight through from seed: each tick's state hash.
std::vector<std::uint64_t> StraightRun(const std::vector<TickCommands>& records, std::uint64_t seed);
