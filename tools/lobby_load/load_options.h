// What the lobby load driver is asked to do: the lobbies to load, how many rooms, how fast, and how
// its simulated players spread over loopback addresses so that each stays within the lobby's limits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "net/lobby_message.h"

namespace lobby_load {

struct LobbyTarget {
  net::LobbyAddress address;
  int pid = 0;  // the lobby's process, for its CPU and memory; 0: not measured
};

struct LoadOptions {
  bool help = false;
  std::vector<LobbyTarget> lobbies;
  std::size_t rooms = 1000;
  double perSecond = 2000;  // rooms opened, and later joined, each second
  double holdSeconds = 10;  // every room open and kept alive, before the joiners come
  // Rooms opened and joined one at a time while every room is held; none given: 1 in 100.
  std::optional<std::size_t> probes;
  // The lobby lets one address open 5 rooms at once and try 10 codes at once.
  std::size_t hostsPerAddress = 5;
  std::size_t joinersPerAddress = 10;
  std::size_t blobBytes = net::kMaxPeerBlob;  // each side's hand-over, at its largest by default
  bool joinElsewhere = false;                 // a joiner asks the lobby after its host's
  // Spectators of each room; with any, every room is joined and played (its host streams its ticks)
  // before the hold, and the spectators watch it through the hold.
  std::size_t spectators = 0;
  std::size_t spectatorsPerAddress = 16;  // the places the lobby gives one address
  // Which of kAddressBlocks blocks of loopback addresses this driver's players take (from 0), so that
  // several drivers can load the same lobbies at once without sharing an address.
  std::size_t addressBlock = 0;
  double timeoutSeconds = 600;
  bool header = false;  // the table's header before its rows
};

constexpr std::size_t kAddressBlocks = 3;

std::size_t ProbeCount(const LoadOptions& options);

// The program's command line; error names the option that is wrong.
bool ReadLoadOptions(int argc, const char* const* argv, LoadOptions& out, std::string& error);
std::string LoadUsage();

}  // namespace lobby_load
