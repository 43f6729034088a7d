// The lobby's public rooms for the "Play online..." dialog, asked for in the background every few
// seconds, so the dialog shows the latest list without ever waiting on the network.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/lobby_message.h"

// What the last answer said, for the lobby asked.
struct PublicRoomsSeen {
  std::string lobby;
  bool answered = false;  // false until the first answer (or failure) for this lobby
  std::vector<net::PublicRoom> rooms;
  std::string error;  // in a player's words; empty when the lobby answered
};

class PublicRoomWatch {
 public:
  static constexpr std::chrono::milliseconds kRefresh{3000};

  PublicRoomWatch();
  ~PublicRoomWatch();
  PublicRoomWatch(const PublicRoomWatch&) = delete;
  PublicRoomWatch& operator=(const PublicRoomWatch&) = delete;

  // The lobby to ask from now on ("HOST" or "HOST:PORT"; empty: none); a new one is asked at once.
  void Follow(const std::string& lobby);
  PublicRoomsSeen Latest() const;

 private:
  void Run();
  PublicRoomsSeen Ask(const std::string& lobby) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string lobby_;
  bool changed_ = false;
  std::atomic<bool> stop_{false};
  PublicRoomsSeen seen_;
  std::thread thread_;
};
