// The gamepads through SDL's game controller API: the first pad plugged in drives player 1, the second player 2.
#pragma once

#include <SDL.h>

#include "input/pad_commands.h"

namespace platform {

// Pads are known by the mappings SDL ships and any the player adds through SDL_GAMECONTROLLERCONFIG. A
// pad keeps its player until it is pulled out; the next pad plugged in then takes that player.
class SdlGamepads : public input::PadSource {
 public:
  // Starts SDL's game controller subsystem; without it (Started false) no pad is ever read.
  SdlGamepads();
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  bool Started() const { return started_; }
  void Poll() override;
  bool Read(int player, input::PadState& state) override;

 private:
  void LetGoOfPulledOut();
  void TakeUpPluggedIn();
  bool IsOpen(SDL_JoystickID id) const;

  bool started_ = false;
  SDL_GameController* pads_[2] = {nullptr, nullptr};
};

}  // namespace platform
