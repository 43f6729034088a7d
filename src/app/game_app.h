// The application: runs the main dialog modally and cleans up after it.
#pragma once

#include "app/game_dialog.h"

class GameApp {
 public:
  explicit GameApp(const GameServices& services) : services_(services) {}

  // Runs the whole game; false, as the program has no message loop of its own after the dialog.
  bool InitInstance();
  // How the last run ended.
  int LastResult() const { return lastResult_; }
  // The program's exit status: non-zero when an online match could not start.
  int ExitStatus() const { return exitStatus_; }

 private:
  GameServices services_;
  int lastResult_ = 0;
  int exitStatus_ = 0;
};
