// Two ends of a path in memory: what one end sends reaches the other's receiver at once, on the
// sender's thread, and is kept on a list the test can replay, damage or send back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/datagram_path.h"

namespace test_support {

class MemoryPath final : public net::DatagramPath {
 public:
  bool Send(std::string_view datagram) override {
    sent.emplace_back(datagram);
    if (!far || !far->receiver_) return false;
    far->receiver_(datagram);
    return true;
  }
  void SetReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  // As if the datagram came from the far end.
  void Deliver(std::string_view datagram) const {
    if (receiver_) receiver_(datagram);
  }

  MemoryPath* far = nullptr;
  std::vector<std::string> sent;  // as they went onto the wire

 private:
  Receiver receiver_;
};

// Both ends, each pointing at the other; raw pointers stay valid after the ends are moved away.
struct MemoryPathPair {
  MemoryPathPair() : a(std::make_unique<MemoryPath>()), b(std::make_unique<MemoryPath>()) {
    a->far = b.get();
    b->far = a.get();
  }
  std::unique_ptr<MemoryPath> a, b;
};

}  // namespace test_support
