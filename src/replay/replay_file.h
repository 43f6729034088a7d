// The replay file: a fixed little-endian layout with a format version, the records run-length coded.
#pragma once

#include <string>
#include <string_view>

#include "replay/replay.h"

namespace replay {

// Version of the layout below; a file of another version is refused.
constexpr std::uint16_t kFormatVersion = 1;

std::string Encode(const Replay& replay);
// Refuses an empty, truncated, damaged or foreign file; error then says what is wrong with it. A
// recording written as it went and never finished is read up to its last complete block, and marked cut.
bool Decode(std::string_view bytes, Replay& out, std::string& error);

// A recording written as it goes: this header (the replay's version, seed and settings), then one
// block for every 40 ticks as they are played, each readable on its own once written.
std::string EncodeUnfinishedHeader(const Replay& header);
// The block of the kHashInterval records from first on, with the hash of the state they left.
std::string EncodeBlock(const TickCommands* first, std::uint64_t hash);
// For the player, after "This replay was": where a cut replay ends and why.
std::string DescribeCut(const Replay& replay);

// Whole files, read only when regular; error names the file and the problem.
bool WriteFile(const std::string& path, const Replay& replay, std::string& error);
bool ReadFile(const std::string& path, Replay& out, std::string& error);

}  // namespace replay
