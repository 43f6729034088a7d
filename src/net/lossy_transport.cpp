// Held packets go out in order once due; waiting for events never sleeps past the next one due.
#include "net/lossy_transport.h"

#include <algorithm>

namespace net {

// Outgoing packets and disconnects wait in one queue, and Release hands those now due to the inner
// transport. No thread drives it: held packets leave only during Send, Disconnect, Poll or Flush,
// so the owner must keep calling.
LossyTransport::LossyTransport(Transport& inner, int lagMs, double lossPercent, std::uint32_t seed)
    : inner_(inner), lag_(std::max(lagMs, 0)), loss_(std::clamp(lossPercent, 0.0, 100.0) / 100.0), random_(seed) {}

bool LossyTransport::Send(PeerId peer, Channel channel, std::string_view bytes) {
  if (channel == Channel::Commands && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < loss_) {
    dropped_ += 1;
    // Reported as sent, as the sender of a lost packet would see it.
    return true;
  }
  held_.push_back(Held{Clock::now() + lag_, peer, channel, std::string(bytes), false});
  Release();
  return true;
}

void LossyTransport::Disconnect(PeerId peer) {
  // Queued like a packet, so whatever was sent before it still goes out first.
  held_.push_back(Held{Clock::now() + lag_, peer, Channel::Reliable, {}, true});
  Release();
}

void LossyTransport::Release() {
  const Clock::time_point now = Clock::now();
  bool released = false;
  // One lag for all keeps the queue in due order, so checking the front is enough.
  while (!held_.empty() && held_.front().due <= now) {
    released = true;
    Held& h = held_.front();
    if (h.disconnect) {
      inner_.Disconnect(h.peer);
    } else {
      inner_.Send(h.peer, h.channel, h.bytes);
    }
    held_.pop_front();
  }
  if (released) inner_.Flush();
}

bool LossyTransport::Poll(TransportEvent& out, int waitMs) {
  Release();
  int wait = waitMs;
  if (!held_.empty()) {
    const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(held_.front().due - Clock::now());
    // With waitMs 50 and the front due in 12 ms this waits 12; an overdue front gives 0.
    wait = std::clamp(static_cast<int>(untilDue.count()), 0, wait);
  }
  const bool got = inner_.Poll(out, wait);
  Release();
  return got;
}

void LossyTransport::Flush() {
  Release();
  inner_.Flush();
}

}  // namespace net
