// The replay viewer's timer step.
#include "app/replay_viewer.h"

#include <utility>

#include "app/control_panel.h"
#include "game/sound_board.h"
#include "game/world.h"
#include "input/key_state.h"
#include "replay/replay_file.h"

ReplayViewer::ReplayViewer(replay::Replay recorded, Links links) : playback_(std::move(recorded)), links_(links) {
  links_.world->SaveState(start_);
}

void ReplayViewer::PlayAgain() {
  links_.world->RestoreState(start_);
  replay::Replay recorded = playback_.Recorded();
  playback_ = replay::ReplayPlayback(std::move(recorded));
  held_ = false;
  stopped_ = false;
}

bool ReplayViewer::Advance(std::string& error) {
  TakePresses();
  if (held_ || Finished()) return true;
  const int ticks = FastForwardHeld(links_.keyboard) ? kFastForwardTicks : 1;
  for (int i = 0; i < ticks && !playback_.Done(); ++i) {
    // The viewer's Sound box rules this window's sound, so the recorded clicks on it are left out.
    TickCommands commands = playback_.Next();
    PanelActions match;
    for (PanelAction a : commands.panel) {
      if (a != PanelAction::Sound) match.Add(a);
    }
    commands.panel = match;
    const bool shown = i + 1 == ticks || static_cast<std::size_t>(playback_.TicksPlayed()) + 1 == playback_.Recorded().ticks.size();
    links_.tick->Run(commands, shown ? GameTick::Presentation::Shown : GameTick::Presentation::Silent);
    if (!playback_.Check(*links_.world, error)) {
      stopped_ = true;
      return false;
    }
  }
  return true;
}

std::string ReplayViewer::TakeNotice() {
  if (std::exchange(noticeTaken_, true) || !Cut()) return {};
  return "This replay was " + replay::DescribeCut(playback_.Recorded()) + ".";
}

void ReplayViewer::TakePresses() {
  for (PanelAction a : links_.panel->TakeActions()) {
    if (a == PanelAction::Pause) held_ = !held_;
    if (a == PanelAction::Sound) links_.sounds->SetSound(!links_.sounds->soundSetting);
  }
}

// A keyboard lost with the focus is taken back for the next read, as the game's own reads do.
bool FastForwardHeld(input::KeyboardDevice* keyboard) {
  input::KeyState keys;
  return input::TakeSnapshot(keyboard, keys) && keys.IsDown(input::KeyPlace::Tab);
}
