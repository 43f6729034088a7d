// Loading sound files on a worker thread, and the one load function the sample player uses too.
#include "platform/audio/sample_prefetch.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "base/regular_file.h"
#include "platform/audio/sound_budget.h"

namespace platform {
namespace {

SoundOutput MixerOutput() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return {};
  const auto bytesPerSample = static_cast<std::uint32_t>(SDL_AUDIO_BITSIZE(format) / 8);
  return {static_cast<std::uint32_t>(frequency), static_cast<std::uint32_t>(channels) * bytesPerSample};
}

// The file's bytes, when they may go to the mixer.
bool ReadSoundWithinBudget(const char* path, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!ReadRegularFile(path, kMaxSoundFileBytes, bytes, error)) return false;
  const SoundOutput output = MixerOutput();
  std::string why = "the sound output is not open";
  if (output.frequency != 0 && CheckSoundFile(bytes, output, why)) return true;
  error = std::string(path) + ": " + why;
  return false;
}

// The mixer reads the bytes that were checked, not the file again, which may have changed since.
Mix_Chunk* DecodeSound(const char* path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) {
    error = std::string(path) + ": " + SDL_GetError();
    return nullptr;
  }
  // We close the source ourselves: SDL_mixer 2.6 leaves it open on some of its failure paths (found
  // by fuzzing), which would leak a little on every broken file.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (chunk == nullptr) {
    error = std::string(path) + ": " + Mix_GetError();
  } else if (chunk->alen == 0) {  // a header without a single sample frame is no sound
    Mix_FreeChunk(chunk);
    chunk = nullptr;
    error = std::string(path) + ": holds no sound";
  }
  return chunk;
}

}  // namespace

Mix_Chunk* LoadSoundFile(const char* path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  return ReadSoundWithinBudget(path, bytes, error) ? DecodeSound(path, bytes, error) : nullptr;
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
    std::string unused;  // a failed file is loaded again when asked for, and says why then
    Mix_Chunk* chunk = stamp ? LoadSoundFile(path.c_str(), unused) : nullptr;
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
