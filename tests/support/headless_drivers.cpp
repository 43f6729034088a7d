// Every test runs without a display or a sound card: SDL is told to use its offscreen and dummy
// drivers before any test starts, unless the environment already names others.
#include <stdlib.h>

namespace {

const bool kHeadlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
