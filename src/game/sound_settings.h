// The Sound switch and the volume as the settings file keeps them: a "[sound]" section with "on" and "volume".
#pragma once

#include <string>

#include "audio/sample_player.h"
#include "base/ini_document.h"

struct SoundSettings {
  bool on = true;
  int volume = audio::kFullVolume;  // percent

  friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
};

// Takes the section when there is one; without it, settings stay as they are. False, with settings as
// they were and problem naming the line, when the section lacks an entry, has one twice, names one we
// do not know, or gives "on" other than yes or no, or a volume other than a whole number 0 to 100.
bool ReadSoundSettings(const IniDocument& document, SoundSettings& settings, std::string& problem);
// Puts the section in the document, leaving every other section alone.
void WriteSoundSettings(const SoundSettings& settings, IniDocument& document);
