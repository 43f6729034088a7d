// Sound files decoded on a worker thread ahead of time, for a sample player whose output is already open.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_stamp.h"

struct Mix_Chunk;

namespace platform {

// The file as a mixer chunk in the open output's format; null with error naming the file and the
// problem when it is missing, no regular file, over the limits of platform/sound_budget.h, not a
// sound SDL_mixer can decode, or holds no sample frame at all.
Mix_Chunk* LoadSoundFile(const char* path, std::string& error);

// The worker is the only other thread that calls SDL_mixer, and only while nothing else does: Take and
// Clear wait for it before they touch anything.
class SamplePrefetch {
 public:
  SamplePrefetch() = default;
  ~SamplePrefetch() { Clear(); }
  SamplePrefetch(const SamplePrefetch&) = delete;
  SamplePrefetch& operator=(const SamplePrefetch&) = delete;

  // Starts loading the files (a null-terminated list) one after another on a worker thread; without a
  // thread nothing is loaded. The output must stay open until Clear.
  void Start(const char* const* files);
  // The chunk loaded for path, now the caller's, when the file is unchanged since; else null.
  Mix_Chunk* Take(const char* path);
  // Waits for the worker and frees every chunk nobody took.
  void Clear();

 private:
  struct Loaded {
    std::string path;
    std::optional<FileStamp> stamp;
    Mix_Chunk* chunk = nullptr;
  };
  static std::vector<Loaded> LoadAll(std::vector<std::string> paths);
  void Finish();

  std::future<std::vector<Loaded>> loading_;
  std::vector<Loaded> loaded_;
};

}  // namespace platform
