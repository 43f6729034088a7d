// One game tick: the opening zoom, the pause, the keys turned into robot commands, the step, the redraw.
#pragma once

#include <functional>

#include "game/key_state.h"
#include "game/keyboard_device.h"
#include "game/match_cameras.h"

class Robot;
class World;

// Everything a tick reads or drives; the game window and the simulator fill it in the same way.
struct TickLinks {
  World* world = nullptr;
  input::KeyboardDevice* keyboard = nullptr;  // null: no snapshot, every tick stops at the keys
  const bool* paused = nullptr;               // the control panel's pause flag; null: never paused
  MatchCameras* cameras = nullptr;
  std::function<void()> refresh;              // redraws player 1's, player 2's and the field's window
};

class GameTick {
 public:
  enum class Outcome {
    Dropped,  // another tick was still running (a report opened inside it); this one did nothing
    Paused,   // stopped after the pause step
    NoKeys,   // the keyboard gave no snapshot; stopped after re-acquiring it
    Stepped,  // ran to the end
  };

  explicit GameTick(TickLinks links);

  // Runs one tick unless one is already running, so a tick can never start inside another.
  Outcome Run();
  bool IsRunning() const { return running_; }

 private:
  void ZoomStep();
  bool PauseStep();
  void CommandRobot(Robot& robot, const KeyState& keys, const int bindings[5]);
  void RespawnStep(const Robot& trashed);
  void CentrePlayerViews();

  TickLinks links_;
  bool running_ = false;
};
