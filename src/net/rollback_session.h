// Rollback over the two machines' inputs: the local input runs on its own tick at once, the other
// side's is predicted (its last one known) until it arrives; when it differs from the prediction the
// match goes back to that tick and runs the ticks since again, silently, so only the current tick is
// ever shown and heard.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "net/histogram.h"
#include "net/match_runner.h"
#include "net/side_input.h"

namespace net {

// The prediction window: how far the match may run ahead of the other side's last known input.
constexpr int kMaxPredictionTicks = 10;
constexpr int kMaxInputDelay = 4;
// An input delay to be picked from the round trip the handshake took.
constexpr int kAutoInputDelay = -1;
// How many ticks of inputs either side keeps; farther ahead than this nothing is taken.
constexpr int kInputWindow = 64;

class SessionLog;

// Told of every tick once it is final: run with both sides' real inputs from a final state.
class ConfirmedTickSink {
 public:
  virtual ~ConfirmedTickSink() = default;
  // hash: the match state's after the tick.
  virtual void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) = 0;
};

// How deep the rollbacks went: one sample a tick run, the ticks run again before it.
using DepthHistogram = Histogram<kMaxPredictionTicks + 2>;

class RollbackSession {
 public:
  RollbackSession(MatchRunner& runner, Side local, int inputDelay, ConfirmedTickSink* sink);
  RollbackSession(const RollbackSession&) = delete;
  RollbackSession& operator=(const RollbackSession&) = delete;

  // The next tick to run, and the tick the next local input is for.
  int CurrentTick() const { return current_; }
  int NextLocalTick() const { return localTicks_; }
  // Ticks of the other side's inputs known from 0 on without a gap: what this side acknowledges.
  int RemoteTicks() const { return remoteTicks_; }
  // Ticks final (confirmed: run with both sides' real inputs) from 0 on.
  int ConfirmedTicks() const { return confirmed_; }
  // False while the prediction window is full: the match is as far ahead of the other side's inputs as
  // prediction may go.
  bool ReadyToRun() const { return current_ - remoteTicks_ < kMaxPredictionTicks; }

  // Takes the local input for NextLocalTick(), puts right what was mispredicted and runs the current
  // tick, shown. Only while ReadyToRun().
  void RunTick(const SideInput& local);
  // The other side's keys for a tick and how many shared presses it has; the presses come on their own.
  // Ignored when the tick is already complete or out of the window (a repeat, a stray packet).
  void ReceiveKeys(int tick, const PlayerCommands& keys, int presses);
  void ReceivePresses(int tick, const PanelActions& actions);
  // Runs mispredicted ticks again, silently, and passes on the ticks that became final.
  void Settle();
  // A rejoin, on a session that has run nothing: the final ticks so far run silently and passed on, and
  // play goes on from the next, this side's first inputDelay ticks holding no keys.
  void Resume(const std::vector<TickCommands>& finalTicks, int inputDelay);
  // The other side's inputs from this tick on are forgotten, a tick not yet final: its game ended, and
  // the one that comes back sends them anew.
  void ForgetRemoteFrom(int tick);

  // The local input of a tick from the first one the other side has not acknowledged; only within the
  // input window.
  const SideInput& LocalInput(int tick) const { return local_[Slot(tick)]; }
  // Where each rollback is logged (may be null).
  void SetLog(SessionLog* log) { log_ = log; }
  const DepthHistogram& Depths() const { return depths_; }
  // How many ticks ran again before the last tick that ran.
  int LastDepth() const { return lastDepth_; }

 private:
  // The keys and the presses of a tick arrive apart, in either order.
  struct RemoteSlot {
    PlayerCommands keys;
    int keysTick = -1;
    int presses = 0;  // how many presses the keys' tick has
    PanelActions actions;
    int actionsTick = -1;

    bool Complete(int tick) const;
    SideInput Input() const;
  };
  static std::size_t Slot(int tick) { return static_cast<std::size_t>(tick) % kInputWindow; }
  static std::size_t SnapshotSlot(int tick) { return static_cast<std::size_t>(tick) % kSnapshots; }
  void TakeCompleteRemoteTicks();
  SideInput RemoteInputFor(int tick) const;
  TickCommands RecordOf(const SideInput& local, const SideInput& remote) const;
  void RunOne(int tick, GameTick::Presentation presentation);
  void PassOnFinalTicks();

  static constexpr int kSnapshots = kMaxPredictionTicks + 6;
  static constexpr int kNone = std::numeric_limits<int>::max();

  MatchRunner& runner_;
  Side side_;
  ConfirmedTickSink* sink_;
  std::array<SideInput, kInputWindow> local_{};
  std::array<RemoteSlot, kInputWindow> remote_{};
  std::array<SideInput, kInputWindow> predicted_{};  // what each run tick took for the other side
  std::array<Snapshot, kSnapshots> before_{};        // the state before each tick since the last final one
  std::array<int, kSnapshots> beforeTick_{};         // the tick each of before_ was saved before
  SideInput lastRemote_;
  int current_ = 0;
  int localTicks_ = 0;
  int remoteTicks_ = 0;
  int confirmed_ = 0;
  int firstWrong_ = kNone;
  int lastDepth_ = 0;
  int pendingDepth_ = 0;
  DepthHistogram depths_;
  SessionLog* log_ = nullptr;
};

}  // namespace net
