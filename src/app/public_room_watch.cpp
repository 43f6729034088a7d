// One thread asks, the dialog's timer reads: the list under a lock, the lobby's answer outside it.
#include "app/public_room_watch.h"

#include "net/room_list_query.h"
#include "platform/net/lobby_link.h"

PublicRoomWatch::PublicRoomWatch() : thread_([this] { Run(); }) {}

PublicRoomWatch::~PublicRoomWatch() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PublicRoomWatch::Follow(const std::string& lobby) {
  {
    const std::lock_guard lock(mutex_);
    if (lobby == lobby_) return;
    lobby_ = lobby;
    changed_ = true;
    seen_ = PublicRoomsSeen{lobby, false, {}, {}};
  }
  wake_.notify_all();
}

PublicRoomsSeen PublicRoomWatch::Latest() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

void PublicRoomWatch::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const std::string lobby = lobby_;
    changed_ = false;
    if (!lobby.empty()) {
      lock.unlock();
      PublicRoomsSeen seen = Ask(lobby);
      lock.lock();
      // A lobby typed meanwhile is asked next; this answer was for the old one.
      if (lobby_ == lobby) seen_ = std::move(seen);
    }
    wake_.wait_for(lock, kRefresh, [this] { return stop_ || changed_; });
  }
}

PublicRoomsSeen PublicRoomWatch::Ask(const std::string& lobby) const {
  PublicRoomsSeen seen{lobby, true, {}, {}};
  std::string error;
  const std::unique_ptr<platform::LobbyLink> link = platform::LobbyLink::Open(lobby, error);
  if (!link) {
    seen.error = "The lobby at " + lobby + " cannot be reached: " + error;
    return seen;
  }
  net::RoomListQuery query(lobby, platform::LobbyClockMs());
  link->Settle(query, &stop_);
  seen.error = query.Error();
  seen.rooms = query.Rooms();
  return seen;
}
