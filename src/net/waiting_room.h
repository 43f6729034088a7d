// The host's connections before a match: each must greet within 2 s and, once welcomed, take the match
// within 5 s. Several may wait at once, so that a stranger who connects and says nothing holds no place.
#pragma once

#include <cstdint>
#include <vector>

#include "net/transport.h"

namespace net {

class WaitingRoom {
 public:
  static constexpr std::uint32_t kGreetWithinMs = 2000;
  static constexpr std::uint32_t kAnswerWithinMs = 5000;

  void Arrived(PeerId peer, std::uint32_t nowMs);
  void Left(PeerId peer);
  bool Has(PeerId peer) const;
  // Sent the match's terms: the peer now has kAnswerWithinMs to take them.
  void Welcomed(PeerId peer, std::uint32_t nowMs);
  bool WasWelcomed(PeerId peer) const;
  // The peers whose time is up, taken out of the room.
  std::vector<PeerId> TakeOverdue(std::uint32_t nowMs);
  // Everyone but the peer that plays, taken out of the room.
  std::vector<PeerId> TakeAllBut(PeerId peer);

 private:
  struct Guest {
    PeerId peer;
    std::uint32_t sinceMs;
    bool welcomed;
  };
  std::vector<Guest> guests_;
};

}  // namespace net
