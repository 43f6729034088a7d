// A replay played back in the game window: the recorded records drive the tick, the game keys and
// Restart do nothing, Pause holds the playback, Sound switches this window's sound, Tab runs ahead.
#pragma once

#include <string>

#include "game/game_tick.h"
#include "game/match_state.h"
#include "input/keyboard_device.h"
#include "replay/replay_playback.h"

class ControlPanel;
class SoundBoard;
class World;

// Tab, at its place on the keyboard: runs a replay or a watched match ahead.
bool FastForwardHeld(input::KeyboardDevice* keyboard);

class ReplayViewer {
 public:
  struct Links {
    GameTick* tick = nullptr;
    World* world = nullptr;
    SoundBoard* sounds = nullptr;
    ControlPanel* panel = nullptr;
    input::KeyboardDevice* keyboard = nullptr;  // may be null: no fast-forward
  };
  // Ticks run in one timer event while Tab is held.
  static constexpr int kFastForwardTicks = 4;

  // The world stands where the replay starts: its seed and settings applied.
  ReplayViewer(replay::Replay recorded, Links links);

  // One timer event: the panel's presses, then one tick of the replay (or four), unless held or over.
  // False when the replay stopped on this call, with why in error.
  bool Advance(std::string& error);
  bool Finished() const { return stopped_ || playback_.Done(); }
  bool Held() const { return held_; }
  // Whether the recording was cut short (its game never ended), so the replay ends where it was cut.
  bool Cut() const { return playback_.Recorded().cut; }
  // What the player should know before it plays, once; empty when nothing.
  std::string TakeNotice();
  // Back to the replay's first tick, playing (R at its end).
  void PlayAgain();

 private:
  void TakePresses();

  replay::ReplayPlayback playback_;
  Links links_;
  MatchState start_;
  bool held_ = false;
  bool stopped_ = false;
  bool noticeTaken_ = false;
};
