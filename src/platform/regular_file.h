// Reading one of the game's data files whole. A FIFO or a device named like one of them would block
// the read or never end, so only regular files are read, and only up to the caller's limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The bytes of path when it is a regular file of at most maxBytes; otherwise bytes is left empty and
// error names the file and says why. Never blocks on a FIFO or a device: such a file is not opened
// for reading at all, and one swapped in after the check is found out on the opened descriptor.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error);

}  // namespace platform
