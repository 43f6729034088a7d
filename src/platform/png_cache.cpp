// The shared decode cache; used only from the UI thread, like everything that makes textures.
#include "platform/png_cache.h"

#include <sys/stat.h>

#include <map>

#include "platform/png_decoder.h"

namespace platform {
namespace {

struct Entry {
  off_t size = 0;
  timespec modified{};
  std::shared_ptr<const RgbaImage> image;
};

bool SameFile(const Entry& entry, const struct stat& info) {
  return entry.size == info.st_size && entry.modified.tv_sec == info.st_mtim.tv_sec &&
         entry.modified.tv_nsec == info.st_mtim.tv_nsec;
}

}  // namespace

std::shared_ptr<const RgbaImage> DecodePngFileShared(const std::string& path, std::string& error) {
  static std::map<std::string, Entry> cache;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    cache.erase(path);
    RgbaImage unused;
    DecodePngFile(path, unused, error);  // the decoder's own words for a missing file
    return nullptr;
  }
  auto found = cache.find(path);
  if (found != cache.end() && SameFile(found->second, info)) return found->second.image;

  auto image = std::make_shared<RgbaImage>();
  if (!DecodePngFile(path, *image, error)) {
    cache.erase(path);
    return nullptr;
  }
  cache[path] = Entry{info.st_size, info.st_mtim, image};
  return image;
}

}  // namespace platform
