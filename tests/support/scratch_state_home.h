// A scratch XDG_STATE_HOME for a test's life, so that the replays and rejoin tickets its games keep
// meet no other test's, nor the user's.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

class ScratchStateHome {
 public:
  ScratchStateHome() : path_(std::filesystem::temp_directory_path() / ("gridbrawl-state-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    const char* old = std::getenv("XDG_STATE_HOME");
    if (old != nullptr) old_ = old;
    setenv("XDG_STATE_HOME", path_.c_str(), 1);
  }
  ~ScratchStateHome() {
    if (old_) {
      setenv("XDG_STATE_HOME", old_->c_str(), 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    std::filesystem::remove_all(path_);
  }
  std::filesystem::path Replays() const { return path_ / "gridbrawl" / "replays"; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> old_;
};

}  // namespace test_support
