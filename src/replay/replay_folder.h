// Where the game keeps replays nobody asked a name for (an online match that went out of step):
// $XDG_STATE_HOME/gridbrawl/replays, by default ~/.local/state/gridbrawl/replays.
#pragma once

#include <string>

namespace replay {

// A folder of the game's in the state folder ("replays"), made if needed; false, with error naming it
// by what it holds ("replays"), when that cannot be done.
bool MakeStateFolder(const std::string& name, const std::string& words, std::string& folder, std::string& error);
// Makes the folder if needed; false, with error naming it, when that cannot be done.
bool MakeReplayFolder(std::string& folder, std::string& error);
// A new file name in that folder from the time and a word on what it holds ("desync-host").
bool NewReplayPath(const std::string& what, std::string& path, std::string& error);

}  // namespace replay
