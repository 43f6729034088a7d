// A file's size and modification time: what tells a file loaded ahead of time from one changed since.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <optional>

namespace platform {

struct FileStamp {
  off_t size = 0;
  timespec modified{};

  // None when the file cannot be looked at (missing, unreadable folder) or is no regular file: a
  // FIFO or a device is never loaded ahead, where reading it could block a worker for good.
  static std::optional<FileStamp> Of(const char* path);
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

}  // namespace platform
