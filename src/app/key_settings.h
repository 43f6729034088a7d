// The players' keys and the sound in the settings file: read as the game starts, written only when a player
// changes them.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/ini_document.h"
#include "game/sound_settings.h"
#include "input/key_bindings.h"

class KeySettings {
 public:
  // An empty path: nowhere to keep the keys; they are the defaults and cannot be saved.
  explicit KeySettings(std::string path) : path_(std::move(path)) {}
  bool HasFile() const { return !path_.empty(); }

  // The keys the file names, or the defaults: when it is missing, and when it is damaged, with problem
  // saying what and where.
  input::KeyBindings Load(std::string& problem) const { return LoadAll(problem).keys; }
  struct Settings {
    input::KeyBindings keys = input::KeyBindings::Defaults();
    SoundSettings sound;
  };
  // The keys and the sound alike: a damaged file gives the defaults of both.
  Settings LoadAll(std::string& problem) const;
  // Writes both players' keys and keeps the rest of the file; a damaged file is first kept aside under
  // its name with ".damaged" added. False, with the reason in error and the file as it was, on failure.
  bool Save(const input::KeyBindings& bindings, std::string& error) const;
  // The same for the sound's section.
  bool SaveSound(const SoundSettings& sound, std::string& error) const;
  // The [online] section's lobby, its other entries kept.
  bool SaveLobby(const std::string& lobby, std::string& error) const;

 private:
  enum class FileState { Missing, Read, Damaged };
  FileState Read(IniDocument& document, Settings& settings, std::string& problem) const;
  // Puts sections in the file as it reads, keeping the others (see Save).
  bool Write(const std::function<void(IniDocument&)>& put, std::string& error) const;

  std::string path_;
};
