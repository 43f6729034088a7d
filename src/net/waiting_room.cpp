// The waiting room: a handful of guests at most (the transport takes no more), kept in a plain list.
#include "net/waiting_room.h"

#include <algorithm>

#include "net/clock_sync.h"

namespace net {

void WaitingRoom::Arrived(PeerId peer, std::uint32_t nowMs) {
  // A peer already here keeps its first time, so arriving again does not extend its limit.
  if (!Has(peer)) guests_.push_back(Guest{peer, nowMs, false});
}

void WaitingRoom::Left(PeerId peer) {
  std::erase_if(guests_, [peer](const Guest& g) { return g.peer == peer; });
}

bool WaitingRoom::Has(PeerId peer) const {
  return std::any_of(guests_.begin(), guests_.end(), [peer](const Guest& g) { return g.peer == peer; });
}

void WaitingRoom::Welcomed(PeerId peer, std::uint32_t nowMs) {
  for (Guest& g : guests_) {
    // Starts the clock afresh for the longer limit; a peer not in the room is not added.
    if (g.peer == peer) g = Guest{peer, nowMs, true};
  }
}

bool WaitingRoom::WasWelcomed(PeerId peer) const {
  return std::any_of(guests_.begin(), guests_.end(), [peer](const Guest& g) { return g.peer == peer && g.welcomed; });
}

std::vector<PeerId> WaitingRoom::TakeOverdue(std::uint32_t nowMs) {
  std::vector<PeerId> overdue;
  std::erase_if(guests_, [&](const Guest& g) {
    // The limit itself is late: a guest who came at 1000 is overdue at 3000, but if welcomed at
    // 2500 has until 7500.
    const bool late = ElapsedMs(nowMs, g.sinceMs) >= (g.welcomed ? kAnswerWithinMs : kGreetWithinMs);
    // The test also collects, which works because erase_if asks it once for each guest.
    if (late) overdue.push_back(g.peer);
    return late;
  });
  return overdue;
}

std::vector<PeerId> WaitingRoom::TakeAllBut(PeerId peer) {
  std::vector<PeerId> others;
  for (const Guest& g : guests_) {
    if (g.peer != peer) others.push_back(g.peer);
  }
  // The playing peer leaves the list too, so no later TakeOverdue can return it.
  guests_.clear();
  return others;
}

}  // namespace net
