// The runner: every use of the world happens with the runner's own random generator in place.
#include "net/match_runner.h"

#include "game/world.h"

namespace net {
namespace {

// Puts the runner's generator in place for the scope, and keeps where it got to.
class OwnRandom {
 public:
  OwnRandom(RandomState& own, MatchRunner::Generator generator)
      : own_(own), outside_(SaveRandom()), swap_(generator == MatchRunner::Generator::Own) {
    if (swap_) RestoreRandom(own_);
  }
  ~OwnRandom() {
    if (!swap_) return;
    own_ = SaveRandom();
    RestoreRandom(outside_);
  }
  OwnRandom(const OwnRandom&) = delete;
  OwnRandom& operator=(const OwnRandom&) = delete;

 private:
  RandomState& own_;
  RandomState outside_;
  bool swap_;
};

}  // namespace

MatchRunner::MatchRunner(World& world, GameTick& tick, CameraFraming* framing, Generator generator)
    : world_(world), tick_(tick), framing_(framing), generator_(generator), random_(SaveRandom()) {}

GameTick::Outcome MatchRunner::Run(const TickCommands& commands, GameTick::Presentation presentation) {
  OwnRandom scope(random_, generator_);
  return tick_.Run(commands, presentation);
}

void MatchRunner::Save(Snapshot& out) {
  OwnRandom scope(random_, generator_);
  world_.SaveState(out.state);
  if (framing_ != nullptr) out.framing = framing_->Current();
}

void MatchRunner::Restore(const Snapshot& snapshot) {
  OwnRandom scope(random_, generator_);
  world_.RestoreState(snapshot.state);
  if (framing_ != nullptr) framing_->Restore(snapshot.framing);
}

}  // namespace net
