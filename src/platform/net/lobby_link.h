// A game's connection to the lobby: its own UDP socket, the lobby's address, and the loops that run a
// LobbyClient over them, in the foreground until it is settled, or in the background for a waiting host.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "net/lobby_client.h"
#include "net/rollback_session.h"
#include "net/match_progress.h"
#include "net/room_list_query.h"
#include "platform/net/udp_socket.h"

namespace platform {

class LobbyLink {
 public:
  // lobby is "HOST" or "HOST:PORT" (the lobby's default port when none is given).
  static std::unique_ptr<LobbyLink> Open(const std::string& lobby, std::string& error);

  // Sends what the client has due and waits up to waitMs for the lobby's answer.
  void Pump(net::LobbyClient& client, int waitMs);
  // Runs the client until it is no longer asking: a host's room is open, a joiner is paired, or it
  // failed (the client gives up on a lobby that does not answer).
  void Settle(net::LobbyClient& client);
  // Runs the query until the list is all there, it failed, or stop (if given) is set.
  void Settle(net::RoomListQuery& query, const std::atomic<bool>* stop = nullptr);
  void Send(const std::string& bytes) { socket_->SendTo(lobby_, bytes); }
  // The next datagram from the lobby, waiting at most waitMs; others are dropped.
  bool Receive(std::string& bytes, int waitMs);

 private:
  LobbyLink(std::unique_ptr<UdpSocket> socket, net::LobbyAddress lobby) : socket_(std::move(socket)), lobby_(lobby) {}
  template <typename Client>
  void PumpOnce(Client& client, int waitMs);

  std::unique_ptr<UdpSocket> socket_;
  net::LobbyAddress lobby_;
};

// A host's open room, kept in the background until the keeper ends: it waits for the joiner's word
// through the lobby and tells the lobby that the host leaves. A public room is kept listed while the
// match is played, with the score and time the match writes into Progress().
class RoomKeeper {
 public:
  // Called on the keeper's thread once the joiner has come.
  using OnPaired = std::function<void(const net::Paired& paired)>;

  RoomKeeper(std::unique_ptr<LobbyLink> link, net::LobbyClient client, OnPaired onPaired = nullptr);
  ~RoomKeeper();
  RoomKeeper(const RoomKeeper&) = delete;
  RoomKeeper& operator=(const RoomKeeper&) = delete;

  bool Paired() const { return paired_; }
  // The stream of the match's final ticks to the lobby's spectators, kept as long as the room; it ends
  // before the lobby is told the host has left.
  void Show(std::unique_ptr<net::ConfirmedTickSink> stream) { stream_ = std::move(stream); }
  net::ConfirmedTickSink* Spectators() const { return stream_.get(); }
  net::MatchProgress& Progress() { return progress_; }

 private:
  void Keep();

  std::unique_ptr<LobbyLink> link_;
  net::LobbyClient client_;
  OnPaired onPaired_;
  net::MatchProgress progress_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> paired_{false};
  std::thread thread_;
  std::unique_ptr<net::ConfirmedTickSink> stream_;
};

std::uint64_t LobbyClockMs();

}  // namespace platform
