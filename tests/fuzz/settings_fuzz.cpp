// Fuzz target: a settings file either gives keys that pass the checks and a sound section in range, or
// names what is wrong, and what is written back reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ini_document.h"
#include "game/sound_settings.h"
#include "input/key_bindings_ini.h"

namespace {

// The sound section alone: refused with a reason and nothing changed, or in range and read back alike.
void CheckSound(IniDocument document) {
  std::string problem;
  SoundSettings sound;
  if (!ReadSoundSettings(document, sound, problem)) {
    if (problem.empty() || !(sound == SoundSettings{})) __builtin_trap();
    return;
  }
  if (sound.volume < 0 || sound.volume > audio::kFullVolume) __builtin_trap();
  WriteSoundSettings(sound, document);
  IniDocument again;
  SoundSettings reread{!sound.on, sound.volume ^ 1};
  if (!IniDocument::Parse(document.Format(), again, problem) || !ReadSoundSettings(again, reread, problem) ||
      !(reread == sound)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument document;
  std::string problem;
  if (!IniDocument::Parse(text, document, problem)) {
    if (problem.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  CheckSound(document);
  input::KeyBindings keys = input::KeyBindings::Defaults();
  if (!input::ReadKeyBindings(document, keys, problem)) {
    if (problem.empty() || !(keys == input::KeyBindings::Defaults())) __builtin_trap();
    return 0;
  }
  if (!keys.Check(problem)) __builtin_trap();
  input::WriteKeyBindings(keys, document);
  IniDocument again;
  input::KeyBindings reread = input::KeyBindings::Defaults();
  if (!IniDocument::Parse(document.Format(), again, problem) || !input::ReadKeyBindings(again, reread, problem) ||
      !(reread == keys)) {
    __builtin_trap();
  }
  return 0;
}
