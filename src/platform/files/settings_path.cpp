// The settings file's path from the environment.
#include "platform/files/settings_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// Picks the first absolute folder among the configuration home and the home folder and appends a
// fixed tail, the second by way of "/.config"; with "/home/p" as home the result is
// "/home/p/.config/gridbrawl/gridbrawl.ini".
constexpr const char* kFileInConfigHome = "/gridbrawl/gridbrawl.ini";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string SettingsPathFrom(const char* xdgConfigHome, const char* home) {
  if (IsAbsolute(xdgConfigHome)) return std::string(xdgConfigHome) + kFileInConfigHome;
  if (IsAbsolute(home)) return std::string(home) + "/.config" + kFileInConfigHome;
  return {};
}

std::string SettingsPath() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset here, but a relative one does not lead to the account lookup. A
  // missing account leaves home null, which SettingsPathFrom accepts.
  if (home == nullptr || home[0] == '\0') {
    const passwd* account = getpwuid(getuid());
    home = account != nullptr ? account->pw_dir : nullptr;
  }
  return SettingsPathFrom(std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace platform
