// File stamps from stat.
#include "platform/files/file_stamp.h"

#include <sys/stat.h>

namespace platform {

// Takes both values from a single stat call, which follows symbolic links, so a link is stamped as
// the file it names.
std::optional<FileStamp> FileStamp::Of(const char* path) {
  struct stat info {};
  if (path == nullptr || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{info.st_size, info.st_mtim};
}

}  // namespace platform
