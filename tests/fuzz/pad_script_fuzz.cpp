// Fuzz target: the test pad's script reader either takes a script or says why not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/pad_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input::PadScript script;
  std::string error;
  if (input::PadScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), script, error)) {
    for (int tick = 0; tick < 64; ++tick) script.At(tick);
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
