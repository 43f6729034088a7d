// The pair's frames: both machines each 25 ms of the fake clock, the network between them.
#include "support/online_pair.h"

#include "base/version.h"
#include "replay/replay_file.h"

namespace {

// Ended counts as done as well as Finished, so a true from Play does not by itself say that the
// match reached its last tick.
bool Done(const net::PeerSession& s) {
  return s.State() == net::SessionState::Finished || s.State() == net::SessionState::Ended;
}

}  // namespace

// The result depends on side and tick alone, so StraightRun can ask again and get the keys the
// match used. The host's bits can change every 7 ticks and the joiner's every 11. Host ticks 0 to
// 6 give phase 0 and so no keys; ticks 7 to 13 give low bits 001000, which set only the third
// command.
net::SideInput VaryingKeys(net::Side side, int tick) {
  const unsigned phase = static_cast<unsigned>(tick / (side == net::Side::Host ? 7 : 11)) * 2654435761u +
                         (side == net::Side::Host ? 0u : 97u);
  const unsigned bits = (phase >> 7) ^ (phase >> 13);
  net::SideInput input;
  // The third command needs bit 8 set and the fourth needs it clear, so those two never come
  // together.
  input.keys = PlayerCommands{(bits & 1u) != 0, (bits & 6u) == 2u, (bits & 8u) != 0, (bits & 24u) == 16u,
                              (bits & 32u) != 0};
  return input;
}

OnlineMachine::OnlineMachine(net::Transport& transport, net::SessionConfig config)
    : sideOf(config.side), session(transport, std::move(config)) {}

void OnlineMachine::TickConfirmed(int, const TickCommands& record, std::uint64_t hash) {
  records.push_back(record);
  hashes.push_back(hash);
}

void OnlineMachine::Frame(std::uint32_t nowMs, const InputScript& script) {
  session.Poll(nowMs, 0);
  // This holds for one frame only, since Begin ends it. The seed comes from the session's terms
  // because Config gives the joiner none, and the world is seeded before the runner exists so that
  // the first tick already draws from it.
  if (session.State() == net::SessionState::Playing && !session.Begun()) {
    world.random.Seed(session.Terms().seed);
    runner.emplace(world, tick, &framing);
    session.Begin(*runner, this);
  }
  if (!session.Begun()) return;
  if (session.TickDue(nowMs)) {
    session.RunTick(script(sideOf, session.NextLocalTick()));
    if (afterTick) afterTick(*this);
  }
  // Reached also in frames where no tick was due, so the session still gets its end of frame while
  // it waits.
  session.EndFrame(nowMs);
}

OnlinePair::OnlinePair(int ticks, std::uint64_t seed, int inputDelay)
    : host(network.Side(0), Config(net::Side::Host, ticks, seed, inputDelay)),
      joiner(network.Side(1), Config(net::Side::Joiner, ticks, seed, inputDelay)) {}

OnlinePair::OnlinePair(net::SessionConfig hostConfig, net::SessionConfig joinerConfig)
    : host(network.Side(0), std::move(hostConfig)), joiner(network.Side(1), std::move(joinerConfig)) {}

net::SessionConfig OnlinePair::Config(net::Side side, int ticks, std::uint64_t seed, int inputDelay) {
  net::SessionConfig config;
  config.side = side;
  config.inputDelay = inputDelay;
  config.gameVersion = kGameVersion;
  config.replayFormat = replay::kFormatVersion;
  config.sessionId = 0x5eed;
  config.peerName = "the fake host";
  if (side == net::Side::Host) config.terms = net::MatchTerms{seed, {}, static_cast<std::uint32_t>(ticks)};
  return config;
}

// Both machines see the same clock value in a frame, the host first. The clock is a member and is
// not set back, so a second call goes on from the time the first one reached.
bool OnlinePair::Play(const InputScript& script, int maxFrames) {
  network.SetNow(now_);
  network.Connect();
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (Done(host.session) && Done(joiner.session)) return true;
    now_ += net::kTickMs;
    network.SetNow(now_);
    host.Frame(now_, script);
    joiner.Frame(now_, script);
  }
  return false;
}

// The script is asked afresh for each side and tick, so the hashes compare with a played match
// only if it answers the same way each time.
std::vector<std::uint64_t> StraightRun(const InputScript& script, int ticks, std::uint64_t seed) {
  std::vector<TickCommands> records;
  for (int t = 0; t < ticks; ++t) {
    records.push_back(net::CombineInputs(script(net::Side::Host, t), script(net::Side::Joiner, t)));
  }
  return StraightRun(records, seed);
}

// Each hash is taken after its record has run: hashes[0] is the state after the first tick, not
// the seeded start, and no records give no hashes.
std::vector<std::uint64_t> StraightRun(const std::vector<TickCommands>& records, std::uint64_t seed) {
  World world;
  GameTick tick(TickLinks{&world, nullptr, nullptr, {}, {}});
  world.random.Seed(seed);
  std::vector<std::uint64_t> hashes;
  MatchState state;
  for (const TickCommands& record : records) {
    tick.Run(record);
    world.SaveState(state);
    hashes.push_back(state.Hash());
  }
  return hashes;
}
