// The shared decode cache; used only from the UI thread, like everything that makes textures.
#include "platform/png/png_cache.h"

#include <future>
#include <map>
#include <system_error>

#include "platform/files/file_stamp.h"
#include "platform/png/png_decoder.h"

namespace platform {
namespace {

struct Entry {
  FileStamp stamp;
  std::shared_ptr<const CpuPicture> image;
  // While a worker decodes the file; its result is null when the decode failed.
  std::future<std::shared_ptr<const CpuPicture>> pending;
};

// Destroyed at exit after any prefetch still running has finished: a pending future waits for its worker.
std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

// The decoded picture, or null with error set.
std::shared_ptr<const CpuPicture> Decode(const std::string& path, std::string& error) {
  ArgbImage image;
  if (!DecodePngFile(path, image, error)) return nullptr;
  return std::make_shared<const CpuPicture>(std::move(image));
}

// A worker's decode: why it failed is found out again by DecodePngFileShared, on the UI thread.
std::shared_ptr<const CpuPicture> DecodeOnWorker(const std::string& path) {
  std::string error;
  return Decode(path, error);
}

// The finished picture of entry, once its prefetch (if any) is over; null when there is none.
const std::shared_ptr<const CpuPicture>& Finished(Entry& entry) {
  if (entry.pending.valid()) entry.image = entry.pending.get();
  return entry.image;
}

}  // namespace

std::shared_ptr<const CpuPicture> DecodePngFileShared(const std::string& path, std::string& error) {
  std::map<std::string, Entry>& cache = Cache();
  const std::optional<FileStamp> stamp = FileStamp::Of(path.c_str());
  if (!stamp) {
    cache.erase(path);
    ArgbImage unused;
    DecodePngFile(path, unused, error);  // the decoder's own words for a missing or irregular file
    return nullptr;
  }
  auto found = cache.find(path);
  if (found != cache.end() && found->second.stamp == *stamp && Finished(found->second)) return found->second.image;

  std::shared_ptr<const CpuPicture> image = Decode(path, error);
  if (!image) {
    cache.erase(path);
    return nullptr;
  }
  cache[path] = Entry{*stamp, image, {}};
  return image;
}

void PrefetchPngFiles(const char* const* files) {
  std::map<std::string, Entry>& cache = Cache();
  for (const char* const* file = files; *file != nullptr; ++file) {
    const std::string path(*file);
    const std::optional<FileStamp> stamp = FileStamp::Of(*file);
    if (!stamp) continue;  // left for DecodePngFileShared to report
    const auto found = cache.find(path);
    if (found != cache.end() && found->second.stamp == *stamp) continue;
    // Each worker has its own decoder state and image; only this thread touches the cache.
    try {
      cache[path] = Entry{*stamp, nullptr, std::async(std::launch::async, DecodeOnWorker, path)};
    } catch (const std::system_error&) {
      return;  // no thread to be had: the pictures not started are decoded when asked for
    }
  }
}

}  // namespace platform
