// The virtual pad: SDL's virtual joystick with every game controller button and axis.
#include "platform/input/virtual_pad.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/pad_buttons.h"
#include "platform/input/sdl_gamepads.h"

namespace platform {
namespace {

// Plays a scripted pad through SDL's virtual joystick, so its input takes the same route as a real
// controller's. CreateGamepads wraps the ordinary pads in ScriptedPads when the environment
// variable holds a script that parses, and returns them alone otherwise. Each Poll takes one step
// of the script, plugs or unplugs the virtual pad, sets its held state and then polls the ordinary
// pads, which find it among SDL's devices.
constexpr Uint32 AllBits(int count) { return (Uint32{1} << count) - 1; }

void SetButton(SDL_Joystick* joystick, SDL_GameControllerButton button, bool held) {
  // A virtual game controller's buttons and axes are numbered as SDL's controller ones.
  SDL_JoystickSetVirtualButton(joystick, button, held ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace

VirtualPad::~VirtualPad() { Unplug(); }

bool VirtualPad::Plug() {
  if (joystick_ != nullptr) return true;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One bit for each axis: a count of 6 gives (1 << 6) - 1 = 63. The shift needs a count below 32.
  desc.axis_mask = AllBits(SDL_CONTROLLER_AXIS_MAX);
  desc.button_mask = AllBits(SDL_CONTROLLER_BUTTON_MAX);
  desc.name = "Gridbrawl virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return false;
  joystick_ = SDL_JoystickOpen(index);
  // Without a handle Unplug could not find the device later, so it is detached at once.
  if (joystick_ == nullptr) SDL_JoystickDetachVirtual(index);
  return joystick_ != nullptr;
}

void VirtualPad::Unplug() {
  if (joystick_ == nullptr) return;
  // The id has to be read before closing, as the handle is invalid afterwards. It then finds the
  // device again, whose index may have changed since Plug.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
}

void VirtualPad::Hold(const input::PadState& state) {
  // With no pad plugged in this does nothing, so Poll can call it on every tick.
  if (joystick_ == nullptr) return;
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, state.stickX);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, state.stickY);
  for (const PadButton& button : kPadButtons) SetButton(joystick_, button.sdl, state.*button.held);
}

void ScriptedPads::Poll() {
  // The script advances one step per Poll, so its timing is counted in polls, not in clock time.
  const input::PadScript::Step step = script_.At(tick_++);
  // Unplugging comes first, so a step that asks for both leaves the pad plugged in, as a new
  // device. A failed Plug is only reported, and the game goes on.
  if (step.unplug) pad_.Unplug();
  if (step.plug && !pad_.Plug()) std::fprintf(stderr, "gridbrawl: the virtual pad: %s\n", SDL_GetError());
  pad_.Hold(step.held);
  // Last, because this poll runs SDL's controller update, which lets the state just set be read in
  // the same tick.
  pads_->Poll();
}

std::unique_ptr<input::PadSource> CreateGamepads() {
  auto pads = std::make_unique<SdlGamepads>();
  const char* virtualPadScript = std::getenv(kVirtualPadVariable);
  if (virtualPadScript == nullptr) return pads;
  input::PadScript script;
  std::string error;
  // A script that does not parse costs only the virtual pad: the reason is printed and the
  // ordinary pads are still returned.
  if (!input::PadScript::Parse(virtualPadScript, script, error)) {
    std::fprintf(stderr, "gridbrawl: %s: %s; playing without it\n", kVirtualPadVariable, error.c_str());
    return pads;
  }
  return std::make_unique<ScriptedPads>(std::move(pads), std::move(script));
}

}  // namespace platform
