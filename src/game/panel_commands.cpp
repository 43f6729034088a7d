// The control panel's commands on the match.
#include "game/panel_commands.h"

#include "game/world.h"

void PressRestart(World& world, bool& paused) {
  paused = false;
  world.RestartMatch();
}

void PressPause(bool& paused) { paused = !paused; }

void ClickSound(World& world, bool& soundEnabled) {
  soundEnabled = !soundEnabled;
  world.SetSound(soundEnabled);
}
