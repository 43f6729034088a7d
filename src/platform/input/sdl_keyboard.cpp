// The keyboard device over SDL2: the held keys by key place, read only while our window has focus.
#include "platform/input/sdl_keyboard.h"

#include <array>
#include <utility>

#include "platform/sdl/modal_box_scope.h"
#include "platform/sdl/sdl_surface_window.h"

namespace platform {
namespace {

// Turns SDL's array of key states into the game's own key places, and decides when that array may
// be read. One constant table links SDL scan codes to places: HeldKeysOf walks it for a whole
// snapshot, KeyPlaceOf for a single code. SdlKeyboard reaches the window, the focus and the keys
// through the functions in its source. FollowWindow has to succeed before StartReading can; after
// that each ReadHeldKeys checks the focus again and ends the reading itself when it is gone.
struct ScanCodePlace {
  SDL_Scancode sdl;
  input::KeyPlace key;
};

using K = input::KeyPlace;

// The whole standard keyboard: the one place SDL's scan codes become key places. Two SDL codes may
// share one place (ISO '#' and backslash sit on the same key position).
constexpr std::array kScanCodes = std::to_array<ScanCodePlace>({
    {SDL_SCANCODE_ESCAPE, K::Escape}, {SDL_SCANCODE_1, K::Digit1}, {SDL_SCANCODE_2, K::Digit2},
    {SDL_SCANCODE_3, K::Digit3}, {SDL_SCANCODE_4, K::Digit4}, {SDL_SCANCODE_5, K::Digit5},
    {SDL_SCANCODE_6, K::Digit6}, {SDL_SCANCODE_7, K::Digit7}, {SDL_SCANCODE_8, K::Digit8},
    {SDL_SCANCODE_9, K::Digit9}, {SDL_SCANCODE_0, K::Digit0}, {SDL_SCANCODE_MINUS, K::Minus},
    {SDL_SCANCODE_EQUALS, K::Equals}, {SDL_SCANCODE_BACKSPACE, K::Backspace}, {SDL_SCANCODE_TAB, K::Tab},
    {SDL_SCANCODE_Q, K::Q}, {SDL_SCANCODE_W, K::W}, {SDL_SCANCODE_E, K::E}, {SDL_SCANCODE_R, K::R},
    {SDL_SCANCODE_T, K::T}, {SDL_SCANCODE_Y, K::Y}, {SDL_SCANCODE_U, K::U}, {SDL_SCANCODE_I, K::I},
    {SDL_SCANCODE_O, K::O}, {SDL_SCANCODE_P, K::P}, {SDL_SCANCODE_LEFTBRACKET, K::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, K::RightBracket}, {SDL_SCANCODE_RETURN, K::Enter}, {SDL_SCANCODE_LCTRL, K::LeftCtrl},
    {SDL_SCANCODE_A, K::A}, {SDL_SCANCODE_S, K::S}, {SDL_SCANCODE_D, K::D}, {SDL_SCANCODE_F, K::F},
    {SDL_SCANCODE_G, K::G}, {SDL_SCANCODE_H, K::H}, {SDL_SCANCODE_J, K::J}, {SDL_SCANCODE_K, K::K},
    {SDL_SCANCODE_L, K::L}, {SDL_SCANCODE_SEMICOLON, K::Semicolon}, {SDL_SCANCODE_APOSTROPHE, K::Apostrophe},
    {SDL_SCANCODE_GRAVE, K::Grave}, {SDL_SCANCODE_LSHIFT, K::LeftShift}, {SDL_SCANCODE_BACKSLASH, K::Backslash},
    {SDL_SCANCODE_NONUSHASH, K::Backslash}, {SDL_SCANCODE_Z, K::Z}, {SDL_SCANCODE_X, K::X}, {SDL_SCANCODE_C, K::C},
    {SDL_SCANCODE_V, K::V}, {SDL_SCANCODE_B, K::B}, {SDL_SCANCODE_N, K::N}, {SDL_SCANCODE_M, K::M},
    {SDL_SCANCODE_COMMA, K::Comma}, {SDL_SCANCODE_PERIOD, K::Period}, {SDL_SCANCODE_SLASH, K::Slash},
    {SDL_SCANCODE_RSHIFT, K::RightShift}, {SDL_SCANCODE_KP_MULTIPLY, K::KeypadMultiply},
    {SDL_SCANCODE_LALT, K::LeftAlt}, {SDL_SCANCODE_SPACE, K::Space}, {SDL_SCANCODE_CAPSLOCK, K::CapsLock},
    {SDL_SCANCODE_F1, K::F1}, {SDL_SCANCODE_F2, K::F2}, {SDL_SCANCODE_F3, K::F3}, {SDL_SCANCODE_F4, K::F4},
    {SDL_SCANCODE_F5, K::F5}, {SDL_SCANCODE_F6, K::F6}, {SDL_SCANCODE_F7, K::F7}, {SDL_SCANCODE_F8, K::F8},
    {SDL_SCANCODE_F9, K::F9}, {SDL_SCANCODE_F10, K::F10}, {SDL_SCANCODE_NUMLOCKCLEAR, K::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, K::ScrollLock}, {SDL_SCANCODE_KP_7, K::Keypad7}, {SDL_SCANCODE_KP_8, K::Keypad8},
    {SDL_SCANCODE_KP_9, K::Keypad9}, {SDL_SCANCODE_KP_MINUS, K::KeypadMinus}, {SDL_SCANCODE_KP_4, K::Keypad4},
    {SDL_SCANCODE_KP_5, K::Keypad5}, {SDL_SCANCODE_KP_6, K::Keypad6}, {SDL_SCANCODE_KP_PLUS, K::KeypadPlus},
    {SDL_SCANCODE_KP_1, K::Keypad1}, {SDL_SCANCODE_KP_2, K::Keypad2}, {SDL_SCANCODE_KP_3, K::Keypad3},
    {SDL_SCANCODE_KP_0, K::Keypad0}, {SDL_SCANCODE_KP_PERIOD, K::KeypadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, K::NonUsBackslash}, {SDL_SCANCODE_F11, K::F11}, {SDL_SCANCODE_F12, K::F12},
    {SDL_SCANCODE_F13, K::F13}, {SDL_SCANCODE_F14, K::F14}, {SDL_SCANCODE_F15, K::F15},
    {SDL_SCANCODE_INTERNATIONAL2, K::Kana}, {SDL_SCANCODE_INTERNATIONAL1, K::Ro},
    {SDL_SCANCODE_INTERNATIONAL4, K::Convert}, {SDL_SCANCODE_INTERNATIONAL5, K::NoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, K::Yen}, {SDL_SCANCODE_KP_EQUALS, K::KeypadEquals},
    {SDL_SCANCODE_AUDIOPREV, K::PreviousTrack}, {SDL_SCANCODE_AUDIONEXT, K::NextTrack},
    {SDL_SCANCODE_KP_ENTER, K::KeypadEnter}, {SDL_SCANCODE_RCTRL, K::RightCtrl}, {SDL_SCANCODE_MUTE, K::Mute},
    {SDL_SCANCODE_AUDIOMUTE, K::Mute}, {SDL_SCANCODE_CALCULATOR, K::Calculator}, {SDL_SCANCODE_AUDIOPLAY, K::Play},
    {SDL_SCANCODE_AUDIOSTOP, K::Stop}, {SDL_SCANCODE_VOLUMEDOWN, K::VolumeDown}, {SDL_SCANCODE_VOLUMEUP, K::VolumeUp},
    {SDL_SCANCODE_AC_HOME, K::WebHome}, {SDL_SCANCODE_KP_COMMA, K::KeypadComma},
    {SDL_SCANCODE_KP_DIVIDE, K::KeypadDivide}, {SDL_SCANCODE_PRINTSCREEN, K::PrintScreen},
    {SDL_SCANCODE_RALT, K::RightAlt}, {SDL_SCANCODE_PAUSE, K::Pause}, {SDL_SCANCODE_HOME, K::Home},
    {SDL_SCANCODE_UP, K::Up}, {SDL_SCANCODE_PAGEUP, K::PageUp}, {SDL_SCANCODE_LEFT, K::Left},
    {SDL_SCANCODE_RIGHT, K::Right}, {SDL_SCANCODE_END, K::End}, {SDL_SCANCODE_DOWN, K::Down},
    {SDL_SCANCODE_PAGEDOWN, K::PageDown}, {SDL_SCANCODE_INSERT, K::Insert}, {SDL_SCANCODE_DELETE, K::Delete},
    {SDL_SCANCODE_LGUI, K::LeftSuper}, {SDL_SCANCODE_RGUI, K::RightSuper}, {SDL_SCANCODE_APPLICATION, K::Menu},
    {SDL_SCANCODE_POWER, K::Power}, {SDL_SCANCODE_SLEEP, K::Sleep}, {SDL_SCANCODE_AC_SEARCH, K::Search},
    {SDL_SCANCODE_AC_BOOKMARKS, K::Bookmarks}, {SDL_SCANCODE_AC_REFRESH, K::Refresh},
    {SDL_SCANCODE_AC_STOP, K::WebStop}, {SDL_SCANCODE_AC_FORWARD, K::WebForward}, {SDL_SCANCODE_AC_BACK, K::WebBack},
    {SDL_SCANCODE_COMPUTER, K::MyComputer}, {SDL_SCANCODE_MAIL, K::Mail}, {SDL_SCANCODE_MEDIASELECT, K::MediaSelect},
});

}  // namespace

// The cast gives null for a null handle or another kind of window. It looks into the object
// itself, so the handle must still point to a live window; SdlKeyboard asks IsWindow first for
// that reason.
SDL_Window* SdlWindowOfSurfaceWindow(gfx::WindowHandle window) {
  const auto* surfaceWindow = dynamic_cast<const SdlSurfaceWindow*>(window);
  if (surfaceWindow == nullptr || surfaceWindow->Renderer() == nullptr) return nullptr;
  return SDL_RenderGetWindow(surfaceWindow->Renderer());
}

// The span is a view of SDL's own array, which stays valid while the program runs, not a copy: its
// contents change as SDL handles events.
std::span<const std::uint8_t> SdlHeldKeys() {
  int count = 0;
  const Uint8* states = SDL_GetKeyboardState(&count);
  return {states, static_cast<std::size_t>(count)};
}

// Places are only pressed here, never released, so when two codes share a place either one is
// enough: with SDL_SCANCODE_NONUSHASH held and SDL_SCANCODE_BACKSLASH up, Backslash still counts
// as held.
input::KeyState HeldKeysOf(std::span<const std::uint8_t> held) {
  input::KeyState keys;
  for (const ScanCodePlace& pair : kScanCodes) {
    // The scan code is the index into held, so the size check must come first. A short or empty
    // span leaves the codes beyond its end unpressed.
    if (static_cast<std::size_t>(pair.sdl) < held.size() && held[pair.sdl] != 0) keys.Press(pair.key);
  }
  return keys;
}

// Each code is listed once, so the first match is the answer. The reverse would not be unique, as
// Mute and Backslash each have two codes.
input::KeyPlace KeyPlaceOf(SDL_Scancode code) {
  for (const ScanCodePlace& pair : kScanCodes) {
    if (pair.sdl == code) return pair.key;
  }
  return input::KeyPlace::None;
}

SdlKeyboard::SdlKeyboard(KeyboardSource source) : source_(std::move(source)) {}

// A refusal leaves the window followed before, and the reading state, as they were.
bool SdlKeyboard::FollowWindow(gfx::WindowHandle window) {
  if (!gfx::IsWindow(window)) return false;
  if (source_.windowOf(window) == nullptr) return false;  // focus could never be told, so no key would ever come
  window_ = window;
  return true;
}

// Focus is checked only when reading is off. While it is on this returns true at once, and a focus
// lost meanwhile is noticed by the next ReadHeldKeys.
bool SdlKeyboard::StartReading() {
  if (window_ == nullptr) return false;
  if (!reading_) reading_ = OurWindowHasFocus();
  return reading_;
}

// The window is kept, so StartReading can resume without another FollowWindow.
void SdlKeyboard::StopReading() { reading_ = false; }

// On false, keys is left untouched, so the caller must not take its old contents for the keys held
// now.
bool SdlKeyboard::ReadHeldKeys(input::KeyState& keys) {
  if (!reading_) return false;
  if (!OurWindowHasFocus()) {
    reading_ = false;  // lost with the focus: the tick's StartReading takes it back
    return false;
  }
  keys = HeldKeysOf(source_.heldKeys());
  return true;
}

// The SDL window is looked up anew at each call rather than stored. An open modal box counts as
// lost focus, whatever SDL reports.
bool SdlKeyboard::OurWindowHasFocus() const {
  if (!gfx::IsWindow(window_) || ModalBoxScope::AnyOpen()) return false;
  SDL_Window* ours = source_.windowOf(window_);
  // Without the null test, a window that cannot be resolved would equal the null SDL gives when no
  // window has focus, and keys would be read.
  return ours != nullptr && source_.focusedWindow() == ours;
}

}  // namespace platform
