// Texts a player can read that name a technology this game does not use: a 3D device, a keyboard
// service and a sound library of the platform the game first ran on. They stay word for word, so
// that what players have written down and searched for still matches what the game says; the code
// around them uses this game's own names. Every such text lives here and nowhere else.
#pragma once

namespace texts {

// The field views could not get a drawing device.
inline constexpr const char* kDeviceCaption = "D3DRenderer::Initialize";
inline constexpr const char* kNoDisplayMode = "D3D Creation Failed during GetAdapterDisplayMode";
inline constexpr const char* kNoDevice = "D3D Creation Failed during CreateDevice";
inline constexpr const char* kViewNotAttached = "D3D device initialization failed - Error attaching to window!";

// There is no keyboard to read.
inline constexpr const char* kNoInputSystem = "DirectInput Connection Creation Failed!";
inline constexpr const char* kNoKeyboard = "DirectInput Keyboard initialization failed!";

// The caption of every report about the sound output and the samples.
inline constexpr const char* kSoundCaption = "bass";

}  // namespace texts
