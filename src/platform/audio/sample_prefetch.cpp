// Loading sound files on a worker thread, and the one load function the sample player uses too.
#include "platform/audio/sample_prefetch.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <system_error>

namespace platform {

Mix_Chunk* LoadSoundFile(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) return nullptr;
  // We close the file ourselves: SDL_mixer 2.6 leaves it open on some of its failure paths (found
  // by fuzzing), which would leak a little on every broken file.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (chunk != nullptr && chunk->alen == 0) {  // a header without a single sample frame is no sound
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  return chunk;
}

void SamplePrefetch::Start(const char* const* files) {
  Clear();
  std::vector<std::string> paths;
  for (const char* const* file = files; *file != nullptr; ++file) paths.emplace_back(*file);
  try {
    loading_ = std::async(std::launch::async, LoadAll, std::move(paths));
  } catch (const std::system_error&) {
    // Without a thread every sound is loaded when it is asked for.
  }
}

// The stamp is taken before the load, so a file changed during it never passes for the one loaded.
std::vector<SamplePrefetch::Loaded> SamplePrefetch::LoadAll(std::vector<std::string> paths) {
  std::vector<Loaded> loaded;
  for (std::string& path : paths) {
    std::optional<FileStamp> stamp = FileStamp::Of(path.c_str());
    Mix_Chunk* chunk = stamp ? LoadSoundFile(path.c_str()) : nullptr;
    loaded.push_back({std::move(path), stamp, chunk});
  }
  return loaded;
}

void SamplePrefetch::Finish() {
  if (loading_.valid()) loaded_ = loading_.get();
}

Mix_Chunk* SamplePrefetch::Take(const char* path) {
  Finish();
  const auto found = std::find_if(loaded_.begin(), loaded_.end(), [path](const Loaded& l) { return l.path == path; });
  if (found == loaded_.end()) return nullptr;
  Mix_Chunk* chunk = found->chunk;
  const bool unchanged = found->stamp && FileStamp::Of(path) == found->stamp;
  loaded_.erase(found);
  if (chunk != nullptr && !unchanged) {
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  return chunk;
}

void SamplePrefetch::Clear() {
  Finish();
  for (Loaded& entry : loaded_) {
    if (entry.chunk != nullptr) Mix_FreeChunk(entry.chunk);
  }
  loaded_.clear();
}

}  // namespace platform
