// One game tick from one command record: the panel's presses, the opening zoom, the pause, the robots'
// commands, the step, then its sounds, the scores and the redraw.
#pragma once

#include <functional>

#include "game/commands.h"
#include "game/match_cameras.h"
#include "game/score_labels.h"

class Robot;
class SoundBoard;
class World;

// Everything a tick drives; the game window, the simulator and the tests fill it in the same way.
struct TickLinks {
  World* world = nullptr;
  MatchCameras* cameras = nullptr;
  SoundBoard* sounds = nullptr;  // null: the events of each tick are dropped
  ScoreLabels labels;
  std::function<void()> refresh;  // redraws player 1's, player 2's and the field's window
};

// Shows the field view's rectangle for this zoom: the whole field times the zoom, about its centre.
void FrameFieldAtZoom(MatchCameras& cameras, float zoom);

class GameTick {
 public:
  enum class Outcome {
    Dropped,  // another tick was still running (a report opened inside it); this one did nothing
    Paused,   // stopped after the pause step
    NoKeys,   // the record says the keyboard gave no snapshot; stopped there
    Stepped,  // ran to the end
  };
  // Silent: the match advances exactly as shown, but nothing is played, written or redrawn (a re-run).
  enum class Presentation { Shown, Silent };

  explicit GameTick(TickLinks links);

  // Runs one tick unless one is already running, so a tick can never start inside another.
  Outcome Run(const TickCommands& commands, Presentation presentation = Presentation::Shown);
  bool IsRunning() const { return running_; }

 private:
  Outcome Advance(const TickCommands& commands);
  void ZoomStep();
  bool PauseStep();
  void CommandRobot(Robot& robot, const PlayerCommands& commands);
  void RespawnStep(const Robot& trashed);
  void CentrePlayerViews();
  void Present(Outcome outcome);

  TickLinks links_;
  bool running_ = false;
};
