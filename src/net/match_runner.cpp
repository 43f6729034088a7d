// The runner: the world's tick, and its state with the framing beside it.
#include "net/match_runner.h"

#include "game/world.h"

namespace net {

MatchRunner::MatchRunner(World& world, GameTick& tick, CameraFraming* framing)
    : world_(world), tick_(tick), framing_(framing) {}

GameTick::Outcome MatchRunner::Run(const TickCommands& commands, GameTick::Presentation presentation) {
  return tick_.Run(commands, presentation);
}

void MatchRunner::Save(Snapshot& out) {
  world_.SaveState(out.state);
  if (framing_ != nullptr) out.framing = framing_->Current();
}

void MatchRunner::Restore(const Snapshot& snapshot) {
  world_.RestoreState(snapshot.state);
  if (framing_ != nullptr) framing_->Restore(snapshot.framing);
}

}  // namespace net
