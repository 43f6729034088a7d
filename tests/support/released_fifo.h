// A FIFO with no writer, for the checks that nothing waits on one. A reader that did block would
// hang its test for good; this one is let go after a deadline (a writer opens and closes the FIFO),
// so the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class ReleasedFifo {
 public:
  explicit ReleasedFifo(std::string path) : path_(std::move(path)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }
  ~ReleasedFifo() { unlink(path_.c_str()); }
  ReleasedFifo(const ReleasedFifo&) = delete;
  ReleasedFifo& operator=(const ReleasedFifo&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

  // Runs work on this thread (SDL keeps per-thread state it never frees for threads it did not
  // start) and tells whether it ended within the limit by itself. If it did not, a watchdog thread
  // has a writer come and go until it ends, which ends any open or read of the FIFO it waits in.
  template <typename Work>
  bool EndsWithin(std::chrono::seconds limit, Work work) const {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (ended.wait_for(lock, limit, [&] { return done; })) return;
      released = true;
      while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) {
        const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
      }
    });
    work();
    {
      const std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    ended.notify_one();
    watchdog.join();
    return !released;
  }

 private:
  std::string path_;
  bool made_ = false;
};
