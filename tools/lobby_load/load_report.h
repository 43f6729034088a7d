// The driver's table: a row for each lobby, in Markdown, as the README shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "load_fleet.h"

namespace lobby_load {

// The value that fraction of the samples do not pass (0.99: the 99th percentile); 0 with none.
std::uint32_t Percentile(std::vector<std::uint32_t> samples, double fraction);

std::string TableHeader();
// rooms is the run's rooms in all, spectators each room's, lobby the row's place among the lobbies.
std::string TableRow(std::size_t rooms, std::size_t spectators, std::size_t lobby, const LobbyFigures& figures);
// True when every room asked for was opened, held and joined, every probe room opened and joined, and
// every spectator followed its room at the end.
bool AllPaired(const LobbyFigures& figures);

}  // namespace lobby_load
