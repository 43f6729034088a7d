// A FIFO with no writer, for the checks that nothing waits on one. A reader that did block would
// hang its test for good; this one is let go after a deadline (a writer opens and closes the FIFO),
// so the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <utility>

class ReleasedFifo {
 public:
  explicit ReleasedFifo(std::string path) : path_(std::move(path)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }
  ~ReleasedFifo() { unlink(path_.c_str()); }
  ReleasedFifo(const ReleasedFifo&) = delete;
  ReleasedFifo& operator=(const ReleasedFifo&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

  // Runs work on a thread and tells whether it ended by itself within the limit. If it did not, a
  // writer comes and goes, which ends whatever open or read of the FIFO it waits in.
  template <typename Work>
  bool EndsWithin(std::chrono::seconds limit, Work work) const {
    std::future<void> done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(limit) == std::future_status::ready) return true;
    for (int tries = 0; done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++tries) {
      if (tries == kReleaseTries) {
        std::fprintf(stderr, "still blocked after the FIFO %s was opened for writing\n", path_.c_str());
        std::abort();  // the future's destructor would wait for ever
      }
      const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
    }
    return false;
  }

 private:
  static constexpr int kReleaseTries = 100;

  std::string path_;
  bool made_ = false;
};
