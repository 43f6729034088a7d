// The graphics object's lifetime and the missing-picture notices.
#include "gfx/graphics_host.h"

#include <cstdio>

#include "gfx/graphics.h"

// A failed creation leaves graphics_ null, so a later call tries the creator again; after a
// success the creator is not called again.
bool GraphicsHost::Startup() {
  if (graphics_ == nullptr && creator_) graphics_ = creator_();
  return graphics_ != nullptr;
}

void GraphicsHost::NameMissingPictures(const std::vector<std::string>& files) {
  std::string line;
  for (const std::string& file : files) {
    // The insert fails for a name already in the set, so repeats within one list are dropped too.
    if (!namedMissingPictures_.insert(file).second) continue;
    line += line.empty() ? file : ", " + file;
  }
  if (line.empty()) return;
  std::fprintf(stderr, "gridbrawl: pictures that could not be loaded, drawn without them: %s\n", line.c_str());
}
