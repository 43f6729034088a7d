// The rollback loop: inputs in rings by tick, the states before each tick not yet final, and a rerun
// from the first tick whose prediction proved wrong.
#include "net/rollback_session.h"

#include <algorithm>

#include "base/check.h"
#include "net/session_log.h"

namespace net {

RollbackSession::RollbackSession(MatchRunner& runner, Side local, int inputDelay, ConfirmedTickSink* sink)
    : runner_(runner), side_(local), sink_(sink) {
  // The first ticks come before any key could reach them: nothing held, on both machines alike.
  localTicks_ = std::clamp(inputDelay, 0, kMaxInputDelay);
  runner_.Save(before_[SnapshotSlot(0)]);
  beforeTick_[SnapshotSlot(0)] = 0;
}

void RollbackSession::RunTick(const SideInput& local) {
  GB_CHECK(ReadyToRun(), "a tick run past the prediction window: a rollback to it could not be undone");
  local_[Slot(localTicks_)] = local;
  localTicks_ += 1;
  Settle();
  RunOne(current_, GameTick::Presentation::Shown);
  current_ += 1;
  PassOnFinalTicks();
  // A rerun while no tick could run counts with the next tick that does.
  lastDepth_ = pendingDepth_;
  depths_.Add(pendingDepth_);
  pendingDepth_ = 0;
}

void RollbackSession::ReceiveKeys(int tick, const PlayerCommands& keys, int presses) {
  if (tick < remoteTicks_ || tick >= remoteTicks_ + kInputWindow) return;
  RemoteSlot& slot = remote_[Slot(tick)];
  if (slot.keysTick == tick) return;  // a repeat: the first word on a tick stands
  slot.keys = keys;
  slot.keysTick = tick;
  slot.presses = presses;
  TakeCompleteRemoteTicks();
}

void RollbackSession::ReceivePresses(int tick, const PanelActions& actions) {
  if (tick < remoteTicks_ || tick >= remoteTicks_ + kInputWindow) return;
  RemoteSlot& slot = remote_[Slot(tick)];
  if (slot.actionsTick == tick) return;
  SideInput shared;
  for (PanelAction a : actions) shared.AddShared(a);
  slot.actions = shared.panel;
  slot.actionsTick = tick;
  TakeCompleteRemoteTicks();
}

bool RollbackSession::RemoteSlot::Complete(int tick) const {
  return keysTick == tick && (presses == 0 || (actionsTick == tick && actions.count == presses));
}

SideInput RollbackSession::RemoteSlot::Input() const {
  SideInput input;
  input.keys = keys;
  if (presses > 0) input.panel = actions;
  return input;
}

// Moves the known stretch on over every tick now complete, and marks the first mispredicted one.
void RollbackSession::TakeCompleteRemoteTicks() {
  while (remote_[Slot(remoteTicks_)].Complete(remoteTicks_)) {
    const SideInput real = remote_[Slot(remoteTicks_)].Input();
    if (remoteTicks_ < current_ && !(predicted_[Slot(remoteTicks_)] == real)) {
      firstWrong_ = std::min(firstWrong_, remoteTicks_);
    }
    lastRemote_ = real;
    remoteTicks_ += 1;
  }
}

// The real input when known; else the last known keys, with no presses.
SideInput RollbackSession::RemoteInputFor(int tick) const {
  if (tick < remoteTicks_) return remote_[Slot(tick)].Input();
  SideInput guess;
  guess.keys = lastRemote_.keys;
  return guess;
}

TickCommands RollbackSession::RecordOf(const SideInput& local, const SideInput& remote) const {
  return side_ == Side::Host ? CombineInputs(local, remote) : CombineInputs(remote, local);
}

void RollbackSession::RunOne(int tick, GameTick::Presentation presentation) {
  const SideInput remote = RemoteInputFor(tick);
  predicted_[Slot(tick)] = remote;
  runner_.Run(RecordOf(local_[Slot(tick)], remote), presentation);
  runner_.Save(before_[SnapshotSlot(tick + 1)]);
  beforeTick_[SnapshotSlot(tick + 1)] = tick + 1;
}

void RollbackSession::Settle() {
  if (firstWrong_ < current_) {
    GB_CHECK(current_ - firstWrong_ <= kMaxPredictionTicks, "a rollback deeper than the prediction window");
    GB_CHECK(firstWrong_ >= confirmed_, "a rollback into confirmed ticks: they would run again with other inputs");
    GB_CHECK(beforeTick_[SnapshotSlot(firstWrong_)] == firstWrong_,
             "the state kept for the rollback was saved before another tick");
    pendingDepth_ = std::max(pendingDepth_, current_ - firstWrong_);
    if (log_ != nullptr) log_->Rollback(firstWrong_, current_ - firstWrong_);
    runner_.Restore(before_[SnapshotSlot(firstWrong_)]);
    for (int tick = firstWrong_; tick < current_; ++tick) RunOne(tick, GameTick::Presentation::Silent);
  }
  firstWrong_ = kNone;
  PassOnFinalTicks();
}

void RollbackSession::Resume(const std::vector<TickCommands>& finalTicks, int inputDelay) {
  const Side other = OtherSide(side_);
  for (const TickCommands& record : finalTicks) {
    // Each tick through the rings as if both sides' inputs had come: the presses all go with the
    // host's, as the record lists the host's first.
    SideInput host;
    SideInput joiner;
    host.keys = record.players[0];
    joiner.keys = record.players[1];
    host.panel = record.panel;
    local_[Slot(current_)] = side_ == Side::Host ? host : joiner;
    RemoteSlot& slot = remote_[Slot(current_)];
    slot = RemoteSlot{};
    slot.keys = record.players[SideIndex(other)];
    slot.keysTick = current_;
    slot.presses = other == Side::Host ? host.panel.count : 0;
    slot.actions = host.panel;
    slot.actionsTick = current_;
    remoteTicks_ = current_ + 1;
    RunOne(current_, GameTick::Presentation::Silent);
    current_ += 1;
    PassOnFinalTicks();
  }
  localTicks_ = current_ + std::clamp(inputDelay, 0, kMaxInputDelay);
  for (int tick = current_; tick < localTicks_; ++tick) local_[Slot(tick)] = SideInput{};
  if (current_ > 0) lastRemote_ = RemoteInputFor(current_ - 1);
}

void RollbackSession::ForgetRemoteFrom(int tick) {
  if (tick < confirmed_) return;
  for (RemoteSlot& slot : remote_) {
    if (slot.keysTick >= tick) slot.keysTick = -1;
    if (slot.actionsTick >= tick) slot.actionsTick = -1;
  }
  remoteTicks_ = std::min(remoteTicks_, tick);
}

void RollbackSession::PassOnFinalTicks() {
  const int final = std::min(remoteTicks_, current_);
  for (; confirmed_ < final; ++confirmed_) {
    GB_CHECK(remote_[Slot(confirmed_)].keysTick == confirmed_,
             "a final tick's input was overwritten by a later tick's");
    GB_CHECK(predicted_[Slot(confirmed_)] == remote_[Slot(confirmed_)].Input(),
             "a tick became final having run with a guess of the other side's input");
    GB_CHECK(beforeTick_[SnapshotSlot(confirmed_ + 1)] == confirmed_ + 1,
             "a final tick's hash is of another tick's state");
    if (sink_ == nullptr) continue;
    const TickCommands record = RecordOf(local_[Slot(confirmed_)], remote_[Slot(confirmed_)].Input());
    sink_->TickConfirmed(confirmed_, record, before_[SnapshotSlot(confirmed_ + 1)].state.Hash());
  }
}

}  // namespace net
