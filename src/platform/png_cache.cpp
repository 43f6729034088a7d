// The shared decode cache; used only from the UI thread, like everything that makes textures.
#include "platform/png_cache.h"

#include <sys/stat.h>

#include <future>
#include <map>
#include <vector>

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

std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const RgbaImage> DecodePngFileShared(const std::string& path, std::string& error) {
  std::map<std::string, Entry>& cache = Cache();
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

void PrefetchPngFiles(const char* const* files) {
  struct Job {
    std::string path;
    struct stat info;
    std::future<std::shared_ptr<RgbaImage>> image;
  };
  std::vector<Job> jobs;
  for (const char* const* file = files; *file != nullptr; ++file) {
    Job job{*file, {}, {}};
    if (stat(job.path.c_str(), &job.info) != 0) continue;
    // Each worker has its own decoder state and image; only this thread touches the cache.
    job.image = std::async(std::launch::async, [path = job.path] {
      auto image = std::make_shared<RgbaImage>();
      std::string error;
      return DecodePngFile(path, *image, error) ? image : nullptr;
    });
    jobs.push_back(std::move(job));
  }
  for (Job& job : jobs) {
    std::shared_ptr<RgbaImage> image = job.image.get();
    if (image) Cache()[job.path] = Entry{job.info.st_size, job.info.st_mtim, image};
  }
}

}  // namespace platform
