// Runs a block in another current folder: the game's pictures are named relative to it.
#pragma once

#include <filesystem>

namespace sim {

class ScopedCurrentPath {
 public:
  explicit ScopedCurrentPath(const std::filesystem::path& to) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
  }
  ~ScopedCurrentPath() { std::filesystem::current_path(previous_); }
  ScopedCurrentPath(const ScopedCurrentPath&) = delete;
  ScopedCurrentPath& operator=(const ScopedCurrentPath&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace sim
