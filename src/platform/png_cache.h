// Decoded pictures shared by every device: each view still makes its own textures, but a file is
// decoded once, which is most of the start-up time when three views load the same 17 pictures.
#pragma once

#include <memory>
#include <string>

#include "render/rgba_image.h"

namespace platform {

// The decoded picture of path, or null with error set. A file that changed on disk since it was
// decoded (size or modification time) is decoded again.
std::shared_ptr<const RgbaImage> DecodePngFileShared(const std::string& path, std::string& error);

// Decodes the files (a null-terminated list) side by side on worker threads and keeps them for
// DecodePngFileShared; files that fail are left for it to report. Call it from the UI thread.
void PrefetchPngFiles(const char* const* files);

}  // namespace platform
