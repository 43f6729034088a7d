// The settings file read whole and written whole; the keys are two of its sections, the sound a third.
#include "app/key_settings.h"

#include <sys/stat.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/regular_file.h"
#include "input/key_bindings_ini.h"
#include "platform/files/file_replace.h"

namespace {

// Far more than any settings file of ours; a bigger one is not ours.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Given only to a document that starts afresh; a file that reads well keeps its own opening lines.
const std::vector<std::string> kPreamble = {
    "# Gridbrawl's settings. The keys are best changed in the game: right-click its window, Controls...",
    "# Keys by the names the Controls dialog shows, or by scan code (0x1D). Sound: on = yes or no, volume 0 to 100.",
    "",
};

// Because lstat does not follow links, a symbolic link whose target is gone counts as present.
// Other errors, such as a folder that may not be searched, count as present too, so Read goes on
// to try the file.
bool Missing(const std::string& path) {
  struct stat info {};
  // A file standing where a folder of the path should be: there is no such file either.
  return lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

// Whatever the outcome, settings is left usable: it holds the file's values only on
// FileState::Read and the defaults otherwise. An empty path counts as Missing and leaves problem
// untouched.
KeySettings::FileState KeySettings::Read(IniDocument& document, Settings& settings, std::string& problem) const {
  settings = Settings();
  if (path_.empty() || Missing(path_)) return FileState::Missing;
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path_, kMaxSettingsBytes, bytes, problem)) return FileState::Damaged;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The order matters: Parse fills the document that the two section readers then look through,
  // and the first failure stops the rest.
  if (!IniDocument::Parse(text, document, problem) || !input::ReadKeyBindings(document, settings.keys, problem) ||
      !ReadSoundSettings(document, settings.sound, problem)) {
    problem = path_ + ": " + problem;
    // The keys may already have been taken from the file when the sound's section fails, so both
    // go back to the defaults together.
    settings = Settings();
    return FileState::Damaged;
  }
  return FileState::Read;
}

KeySettings::Settings KeySettings::LoadAll(std::string& problem) const {
  IniDocument document;
  Settings settings;
  // Cleared here because Read does not touch it for a missing file; an empty problem then means
  // missing or read well.
  problem.clear();
  Read(document, settings, problem);
  return settings;
}

bool KeySettings::Save(const input::KeyBindings& bindings, std::string& error) const {
  return Write([&bindings](IniDocument& document) { input::WriteKeyBindings(bindings, document); }, error);
}

bool KeySettings::SaveSound(const SoundSettings& sound, std::string& error) const {
  return Write([&sound](IniDocument& document) { WriteSoundSettings(sound, document); }, error);
}

bool KeySettings::SaveLobby(const std::string& lobby, std::string& error) const {
  return Write(
      [&lobby](IniDocument& document) {
        // Replace is handed the section's whole list of entries, so the present ones are copied
        // first and only the lobby is changed or added.
        std::vector<IniEntry> entries;
        if (const IniSection* online = document.Find("online")) entries = online->entries;
        const auto named = std::find_if(entries.begin(), entries.end(), [](const IniEntry& e) { return e.name == "lobby"; });
        if (named != entries.end()) {
          named->value = lobby;
        } else {
          entries.push_back({"lobby", lobby, 0});
        }
        document.Replace("online", entries);
      },
      error);
}

// The file is read again at each save, so put changes its own section in what is on disk now, not
// in what was loaded at the start.
bool KeySettings::Write(const std::function<void(IniDocument&)>& put, std::string& error) const {
  if (path_.empty()) {
    error = "there is no folder for settings (neither XDG_CONFIG_HOME nor HOME names one)";
    return false;
  }
  IniDocument document;
  Settings inFile;
  std::string problem;
  const FileState state = Read(document, inFile, problem);
  if (state == FileState::Damaged) {
    const std::string aside = path_ + ".damaged";
    // Moved aside before anything is written: if that fails, the save stops with the damaged file
    // still in place. An earlier ".damaged" file is replaced.
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
      error = path_ + ": cannot keep the damaged file as " + aside + ": " + std::strerror(errno);
      return false;
    }
    // Drops whatever a failed read had already put in the document.
    document = IniDocument();
  }
  if (state != FileState::Read) document.SetPreamble(kPreamble);
  put(document);
  return platform::ReplaceFile(path_, document.Format(), error);
}
