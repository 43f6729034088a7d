// Where the game keeps its settings: $XDG_CONFIG_HOME/gridbrawl/gridbrawl.ini, ~/.config when that is unset.
#pragma once

#include <string>

namespace platform {

// From the two variables' values (null when unset). A relative or empty XDG_CONFIG_HOME counts as
// unset, as the base-directory rules say; empty when neither gives a folder.
std::string SettingsPathFrom(const char* xdgConfigHome, const char* home);
// From the environment, with the account's home folder when HOME is unset.
std::string SettingsPath();

}  // namespace platform
