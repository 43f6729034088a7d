// Fuzzes the replay reader: any bytes are refused or read, never a crash; what is read writes back
// to a file that reads the same, and its complete blocks, written as a recording does as it goes,
// read back as a cut replay of just those blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/replay_file.h"

namespace {

bool SameMatch(const replay::Replay& a, const replay::Replay& b) {
  return a.ticks == b.ticks && a.hashes == b.hashes && a.settings == b.settings && a.seed == b.seed &&
         a.gameVersion == b.gameVersion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  replay::Replay read;
  std::string error;
  if (!replay::Decode(std::string_view(reinterpret_cast<const char*>(data), size), read, error)) return 0;
  replay::Replay again;
  if (!replay::Decode(replay::Encode(read), again, error) || !SameMatch(again, read) || again.cut) std::abort();

  std::string unfinished = replay::EncodeUnfinishedHeader(read);
  for (std::size_t b = 0; b < read.hashes.size(); ++b) {
    unfinished += replay::EncodeBlock(&read.ticks[b * replay::kHashInterval], read.hashes[b]);
  }
  replay::Replay blocks;
  const bool readable = replay::Decode(unfinished, blocks, error);
  if (readable != !read.hashes.empty()) std::abort();
  if (!readable) return 0;
  read.ticks.resize(read.hashes.size() * replay::kHashInterval);
  if (!SameMatch(blocks, read) || !blocks.cut) std::abort();
  return 0;
}
