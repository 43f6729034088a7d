// Decoded pictures shared by every device: each view still makes its own textures, but a file is
// decoded once, which is most of the start-up time when three views load the same 17 pictures, and
// kept once, in the one form every device draws from.
#pragma once

#include <memory>
#include <string>

#include "platform/raster/cpu_picture.h"

namespace platform {

// The decoded picture of path, or null with error set. A file that changed on disk since it was
// decoded (size or modification time) is decoded again; textures made before keep the picture they
// had. A picture still being prefetched is waited for, and one whose prefetch failed is decoded here
// again, so that error says why.
std::shared_ptr<const CpuPicture> DecodePngFileShared(const std::string& path, std::string& error);

// Starts decoding the files (a null-terminated list) side by side on worker threads and returns at
// once; DecodePngFileShared takes each picture when it is asked for. Files already decoded or on
// their way are left alone. Call it, like DecodePngFileShared, from the UI thread only.
void PrefetchPngFiles(const char* const* files);

}  // namespace platform
