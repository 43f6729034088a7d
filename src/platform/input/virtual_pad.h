// A pad that exists only inside SDL, played from a script: how the tests plug a pad in where there is none.
#pragma once

#include <SDL.h>

#include <memory>
#include <utility>

#include "input/pad_commands.h"
#include "input/pad_script.h"

namespace platform {

// SDL's virtual joystick, made a game controller: to SDL and to the pads it drives it is a pad like any other.
class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Needs SDL's game controller subsystem. False with SDL's reason in SDL_GetError.
  bool Plug();
  void Unplug();
  // Seen by the pads at SDL's next joystick update.
  void Hold(const input::PadState& state);

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// The pads with a virtual one played from a script, a tick a Poll.
class ScriptedPads : public input::PadSource {
 public:
  ScriptedPads(std::unique_ptr<input::PadSource> pads, input::PadScript script)
      : pads_(std::move(pads)), script_(std::move(script)) {}

  // This tick's step of the script, then the pads' own poll.
  void Poll() override;
  bool Read(int player, input::PadState& state) override { return pads_->Read(player, state); }

 private:
  std::unique_ptr<input::PadSource> pads_;
  input::PadScript script_;
  VirtualPad pad_;  // unplugged before the pads end SDL's subsystem
  int tick_ = 0;
};

// Names the script of a virtual pad (PadScript's lines): a test's way of playing with a pad.
constexpr const char* kVirtualPadVariable = "GRIDBRAWL_VIRTUAL_PAD";

// SDL's pads, with the virtual pad of kVirtualPadVariable's script when it is set. A bad script is
// reported on standard error and left out.
std::unique_ptr<input::PadSource> CreateGamepads();

}  // namespace platform
