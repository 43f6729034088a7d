// The state folder by the XDG rules: an absolute $XDG_STATE_HOME, else ~/.local/state.
#include "replay/replay_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace replay {

// Builds base / "gridbrawl" / name and sets folder only on success; words appears only in the
// error texts.
bool MakeStateFolder(const std::string& name, const std::string& words, std::string& folder, std::string& error) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  // A relative or empty value counts as unset: XDG_STATE_HOME=state with HOME=/home/p gives
  // /home/p/.local/state.
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else if (home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    error = "no folder for " + words + ": neither XDG_STATE_HOME nor HOME is set";
    return false;
  }
  const std::filesystem::path dir = base / "gridbrawl" / name;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // create_directories also returns false when the folder already exists, so success is judged by
  // ec and by what now stands at dir.
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot make the folder for " + words + " '" + dir.string() + "'";
    return false;
  }
  folder = dir.string();
  return true;
}

bool MakeReplayFolder(std::string& folder, std::string& error) { return MakeStateFolder("replays", "replays", folder, error); }

bool NewReplayPath(const std::string& what, std::string& path, std::string& error) {
  std::string folder;
  if (!MakeReplayFolder(folder, error)) return false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // Eight digits, a dash and six digits make 15 characters, which fit in stamp with the
  // terminator.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The process id keeps two games apart within one second; one process asking twice in that
  // second with the same word gets the same path.
  path = folder + "/" + what + "-" + stamp + "-" + std::to_string(getpid()) + ".gbreplay";
  return true;
}

}  // namespace replay
