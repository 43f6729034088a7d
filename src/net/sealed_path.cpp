#include "net/sealed_path.h"

#include <utility>

namespace net {

SealedPath::SealedPath(std::unique_ptr<DatagramPath> inner, const MatchKey& key, Side side)
    : seal_(key, side), inner_(std::move(inner)) {}

SealedPath::~SealedPath() { inner_.reset(); }

bool SealedPath::Send(std::string_view datagram) {
  std::string sealed;
  {
    const std::lock_guard lock(sendMutex_);
    sealed = seal_.Seal(datagram);
  }
  return inner_->Send(sealed);
}

void SealedPath::SetReceiver(Receiver receiver) {
  receiver_ = std::move(receiver);
  inner_->SetReceiver([this](std::string_view sealed) { Receive(sealed); });
}

SealRefusals SealedPath::Refused() const {
  const std::lock_guard lock(receiveMutex_);
  return seal_.Refused();
}

void SealedPath::Receive(std::string_view sealed) {
  {
    const std::lock_guard lock(receiveMutex_);
    if (!seal_.Open(sealed, opened_)) return;
  }
  // Called unlocked, so the receiver may read the counts or send; the path's one thread owns opened_.
  if (receiver_) receiver_(opened_);
}

}  // namespace net
