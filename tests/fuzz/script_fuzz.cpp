// Fuzz target: the simulator's script reader either takes a script or names the bad line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "match_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  sim::MatchScript script;
  std::string error;
  if (script.Parse(in, error)) {
    for (int tick = 0; tick < 64; ++tick) script.At(tick);
  } else if (error.empty()) {
    __builtin_trap();  // a refusal must say why
  }
  return 0;
}
