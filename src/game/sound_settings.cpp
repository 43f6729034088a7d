// The "[sound]" section: "on = yes" or "no", "volume = " a percentage.
#include "game/sound_settings.h"

#include <vector>

#include "base/number_parse.h"

namespace {

constexpr const char* kSectionName = "sound";

// Always returns false, so a reader can fill in the message and fail in one return statement.
bool Problem(int line, const std::string& why, std::string& problem) {
  problem = "line " + std::to_string(line) + ": " + why;
  return false;
}

bool ReadSwitch(const IniEntry& entry, bool& on, std::string& problem) {
  // The comparison is exact, so "Yes" or "YES" is refused.
  if (entry.value != "yes" && entry.value != "no") {
    return Problem(entry.line, "\"on\" is yes or no, not \"" + entry.value + "\"", problem);
  }
  on = entry.value == "yes";
  return true;
}

bool ReadVolume(const IniEntry& entry, int& volume, std::string& problem) {
  // ParseInt writes into volume before the range is checked, so a refused 101 may already be
  // stored there; the caller passes a local copy that it drops on failure.
  if (!ParseInt(entry.value, volume) || volume < 0 || volume > audio::kFullVolume) {
    return Problem(entry.line, "the volume is a whole number from 0 to 100, not \"" + entry.value + "\"", problem);
  }
  return true;
}

}  // namespace

bool ReadSoundSettings(const IniDocument& document, SoundSettings& settings, std::string& problem) {
  const IniSection* section = document.Find(kSectionName);
  if (section == nullptr) return true;
  // Entries are gathered here and copied to settings only at the end, so a failure halfway leaves
  // the caller's values untouched.
  SoundSettings read;
  bool seenOn = false;
  bool seenVolume = false;
  for (const IniEntry& entry : section->entries) {
    if (entry.name != "on" && entry.name != "volume") {
      return Problem(entry.line, "\"" + entry.name + "\" is neither on nor volume", problem);
    }
    // The check above leaves just two names, so anything other than "on" is the volume here.
    bool& seen = entry.name == "on" ? seenOn : seenVolume;
    if (seen) return Problem(entry.line, "a second " + entry.name, problem);
    seen = true;
    const bool good = entry.name == "on" ? ReadSwitch(entry, read.on, problem) : ReadVolume(entry, read.volume, problem);
    if (!good) return false;
  }
  if (!seenOn || !seenVolume) {
    // With both entries absent the message names "on"; it points at the section's line, as there
    // is no entry to point at.
    return Problem(section->line, std::string("[sound] has no ") + (seenOn ? "volume" : "on"), problem);
  }
  settings = read;
  return true;
}

void WriteSoundSettings(const SoundSettings& settings, IniDocument& document) {
  // The volume is written unchecked; one outside 0 to 100 would be refused by ReadSoundSettings
  // later.
  document.Replace(kSectionName, {{"on", settings.on ? "yes" : "no", 0}, {"volume", std::to_string(settings.volume), 0}});
}
