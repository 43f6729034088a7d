// The game's version, as the build gives it: shown by --version and kept in replays.
#pragma once

constexpr const char* kGameName = "Gridbrawl";
constexpr const char* kGameVersion = GB_GAME_VERSION;
