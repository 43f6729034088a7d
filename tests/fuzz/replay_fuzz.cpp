// Fuzzes the replay reader: any bytes are refused or read, never a crash, and what is read writes back
// to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  replay::Replay read;
  std::string error;
  if (!replay::Decode(std::string_view(reinterpret_cast<const char*>(data), size), read, error)) return 0;
  replay::Replay again;
  if (!replay::Decode(replay::Encode(read), again, error)) std::abort();
  if (again.ticks != read.ticks || again.hashes != read.hashes || again.settings != read.settings ||
      again.seed != read.seed || again.gameVersion != read.gameVersion) {
    std::abort();
  }
  return 0;
}
