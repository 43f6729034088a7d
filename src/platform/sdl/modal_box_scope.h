// Marks one of our modal boxes as open for as long as it lives, so the keyboard goes quiet behind it.
#pragma once

#include <atomic>

namespace platform {

// The window layer holds one of these for every modal box it runs; boxes may nest.
class ModalBoxScope {
 public:
  ModalBoxScope() { ++OpenCount(); }
  ~ModalBoxScope() { --OpenCount(); }
  ModalBoxScope(const ModalBoxScope&) = delete;
  ModalBoxScope& operator=(const ModalBoxScope&) = delete;

  static bool AnyOpen() { return OpenCount().load() > 0; }

 private:
  static std::atomic<int>& OpenCount() {
    static std::atomic<int> count{0};
    return count;
  }
};

}  // namespace platform
