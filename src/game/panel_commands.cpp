// The control panel's commands on the match. What a press makes sound counts as the player's own doing.
#include "game/panel_commands.h"

#include "game/world.h"

namespace {

// Marks the events the press added as the player's.
class PlayersPress {
 public:
  explicit PlayersPress(World& world) : world_(world), first_(world.events.size()) {}
  ~PlayersPress() {
    for (std::size_t i = first_; i < world_.events.size(); ++i) world_.events[i].byPlayer = true;
  }
  PlayersPress(const PlayersPress&) = delete;
  PlayersPress& operator=(const PlayersPress&) = delete;

 private:
  World& world_;
  std::size_t first_;
};

}  // namespace

void PressRestart(World& world) {
  PlayersPress press(world);
  world.paused = false;
  world.RestartMatch();
}

void PressPause(World& world) { world.paused = !world.paused; }

void ClickSound(World& world) {
  PlayersPress press(world);
  world.events.push_back(MatchEvent{MatchEventKind::SoundClicked});
}

void ApplyPanelAction(World& world, PanelAction action) {
  switch (action) {
    case PanelAction::Pause: PressPause(world); break;
    case PanelAction::Restart: PressRestart(world); break;
    case PanelAction::Sound: ClickSound(world); break;
  }
}
