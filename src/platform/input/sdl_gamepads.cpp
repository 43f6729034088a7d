// Pads opened as they come, closed as they go, read once a tick.
#include "platform/input/sdl_gamepads.h"

#include "platform/input/pad_buttons.h"

namespace platform {
namespace {

// Keeps up to two open controllers in fixed slots, slot 0 for player 0 and slot 1 for player 1.
// Poll refreshes SDL's state, empties the slots of detached pads and fills free ones; Read then
// copies a slot's stick and buttons into the caller's state. A slot is null when no pad is open in
// it, and every method relies on that.
bool Held(SDL_GameController* pad, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(pad, button) != 0;
}

}  // namespace

SdlGamepads::SdlGamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlGamepads::~SdlGamepads() {
  // Pads are closed before the subsystem that owns them is shut down.
  for (SDL_GameController*& pad : pads_) {
    if (pad != nullptr) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Poll() {
  if (!started_) return;
  // Also what SDL's event pump does; done here so the pads are as fresh as the tick, pumped or not.
  SDL_GameControllerUpdate();
  // Letting go first frees the slot, so a pad exchanged for another between two polls is replaced
  // within one call.
  LetGoOfPulledOut();
  TakeUpPluggedIn();
}

void SdlGamepads::LetGoOfPulledOut() {
  for (SDL_GameController*& pad : pads_) {
    if (pad == nullptr || SDL_GameControllerGetAttached(pad)) continue;
    SDL_GameControllerClose(pad);
    pad = nullptr;
  }
}

void SdlGamepads::TakeUpPluggedIn() {
  const int devices = SDL_NumJoysticks();
  for (int index = 0; index < devices; ++index) {
    // Looked up again for each device, because the previous round may have filled a slot; the
    // lower slot goes first.
    SDL_GameController** free = pads_[0] == nullptr ? &pads_[0] : pads_[1] == nullptr ? &pads_[1] : nullptr;
    if (free == nullptr) return;
    // SDL's device list also holds the pads already open, and without the IsOpen test one pad
    // could take both slots. If opening fails, the slot stays null and is tried again with the
    // next device or poll.
    if (!SDL_IsGameController(index) || IsOpen(SDL_JoystickGetDeviceInstanceID(index))) continue;
    *free = SDL_GameControllerOpen(index);
  }
}

bool SdlGamepads::IsOpen(SDL_JoystickID id) const {
  for (SDL_GameController* pad : pads_) {
    // Instance ids are compared because device indices shift as pads come and go.
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return true;
  }
  return false;
}

bool SdlGamepads::Read(int player, input::PadState& state) {
  // Any other player number, or an empty slot, returns false and leaves state untouched.
  SDL_GameController* pad = player == 0 || player == 1 ? pads_[player] : nullptr;
  if (pad == nullptr) return false;
  state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  for (const PadButton& button : kPadButtons) state.*button.held = Held(pad, button.sdl);
  return true;
}

}  // namespace platform
