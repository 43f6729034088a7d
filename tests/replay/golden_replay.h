// A replay the simulator recorded before replays were written as they go (seed 7, 130 ticks, two
// settings, panel presses and a failed keyboard read): today's writer must still give its bytes.
#pragma once

#include <string>

#include "base/little_endian.h"
#include "base/version.h"
#include "support/scratch_folder.h"

namespace replay_test {

inline std::string GoldenReplayPath() { return std::string(GB_SOURCE_DIR) + "/tests/replay/golden/seed7-130-ticks.gbr"; }

// Its bytes as this build would record the same match: only the version text after the magic and
// the format number follows the build.
inline std::string GoldenReplayBytes() {
  const std::string bytes = test_support::FileContents(GoldenReplayPath());
  constexpr std::size_t kVersionAt = 10;
  if (bytes.size() < kVersionAt + 2) return bytes;
  const std::size_t length = ReadLittleEndian(std::string_view(bytes).substr(kVersionAt, 2));
  std::string ours = bytes.substr(0, kVersionAt);
  AppendLittleEndian(ours, std::string_view(kGameVersion).size(), 2);
  return ours + kGameVersion + bytes.substr(kVersionAt + 2 + length);
}

}  // namespace replay_test
