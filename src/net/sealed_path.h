// A path to the other player whose every datagram is sealed with the match's key: what goes out is
// sealed, what comes in is opened, and what fails to open is dropped and counted, never passed on.
//
//   path = std::make_unique<net::SealedPath>(std::move(path), paired.key, net::Side::Host);
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/datagram_path.h"
#include "net/packet_seal.h"

namespace net {

class SealedPath final : public DatagramPath {
 public:
  // side is this machine's in the match.
  SealedPath(std::unique_ptr<DatagramPath> inner, const MatchKey& key, Side side);
  // Ends the inner path first: its thread may be calling Receive until then.
  ~SealedPath() override;

  bool Send(std::string_view datagram) override;
  void SetReceiver(Receiver receiver) override;

  // What was dropped so far, for the session log and the connection board; safe from any thread.
  SealRefusals Refused() const;

 private:
  void Receive(std::string_view sealed);

  PacketSeal seal_;
  // Sealing moves the counter, opening the window: each half has its own lock.
  std::mutex sendMutex_;
  mutable std::mutex receiveMutex_;
  std::string opened_;
  Receiver receiver_;
  std::unique_ptr<DatagramPath> inner_;
};

}  // namespace net
