// The replay file: a fixed little-endian layout with a format version, the records run-length coded.
#pragma once

#include <string>
#include <string_view>

#include "replay/replay.h"

namespace replay {

// Version of the layout below; a file of another version is refused.
constexpr std::uint16_t kFormatVersion = 1;

std::string Encode(const Replay& replay);
// Refuses an empty, truncated, damaged or foreign file; error then says what is wrong with it.
bool Decode(std::string_view bytes, Replay& out, std::string& error);

// Whole files, read only when regular; error names the file and the problem.
bool WriteFile(const std::string& path, const Replay& replay, std::string& error);
bool ReadFile(const std::string& path, Replay& out, std::string& error);

}  // namespace replay
