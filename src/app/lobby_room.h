// The game's part of the lobby: which lobby (--lobby, or the settings file's "[online] lobby = ..."),
// the host's room opened and kept while the game runs, and a joiner's code turned into its host.
#pragma once

#include <memory>
#include <string>

#include "app/online_game.h"
#include "platform/net/ice_link.h"

// The settings file's [online] lobby, or "" when it has none (or the file cannot be read).
std::string ConfiguredLobby(const std::string& settingsPath);

// Through the lobby: a host's plan gets its room's code, and keeper keeps the room and, once a joiner
// comes, the path to it; a joiner's plan, whose host is the code, gets the path found to the host and
// the address of its bridge. False with the reason in a player's words.
bool PrepareLobbyRoom(const std::string& lobby, OnlinePlan& plan, std::shared_ptr<platform::IceLink>& keeper,
                      std::string& error);
