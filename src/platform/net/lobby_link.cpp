// The lobby's loops on the steady clock; each wait is short, so a stop is heard within a poll.
#include "platform/net/lobby_link.h"

#include <chrono>

#include "net/peer_address.h"
#include "net/clock_sync.h"

namespace platform {
namespace {

// Runs the lobby's clients over one UDP socket: each round sends what the client has due, then
// waits briefly for an answer and feeds it back. Settle repeats the round on the caller's thread
// until the client stops asking, while RoomKeeper repeats it on a thread of its own to hold a
// host's room open.
constexpr int kPollMs = 50;

}  // namespace

std::uint64_t LobbyClockMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::unique_ptr<LobbyLink> LobbyLink::Open(const std::string& lobby, std::string& error) {
  std::string host;
  net::LobbyAddress address;
  if (!net::ParseJoinAddress(lobby, host, address.port, error)) return nullptr;
  if (lobby.rfind(':') == std::string::npos) address.port = net::kDefaultLobbyPort;
  if (!ResolveIpv4(host, address.ip, error)) return nullptr;
  std::unique_ptr<UdpSocket> socket = UdpSocket::Bind(0, 0, error);
  if (!socket) return nullptr;
  return std::unique_ptr<LobbyLink>(new LobbyLink(std::move(socket), address));
}

template <typename Client>
void LobbyLink::PumpOnce(Client& client, int waitMs) {
  if (const std::optional<std::string> due = client.Due(LobbyClockMs())) Send(*due);
  std::string bytes;
  if (Receive(bytes, waitMs)) client.Receive(bytes, LobbyClockMs());
}

bool LobbyLink::Receive(std::string& bytes, int waitMs) {
  net::LobbyAddress from;
  // A datagram from elsewhere ends this wait with false; the loops simply call again.
  return socket_->Receive(from, bytes, waitMs) && from == lobby_;
}

void LobbyLink::Pump(net::LobbyClient& client, int waitMs) { PumpOnce(client, waitMs); }

void LobbyLink::Settle(net::LobbyClient& client) {
  while (client.GetState() == net::LobbyClient::State::Asking) Pump(client, kPollMs);
}

void LobbyLink::Settle(net::RoomListQuery& query, const std::atomic<bool>* stop) {
  while (query.Asking() && !(stop && *stop)) PumpOnce(query, kPollMs);
}

// The thread starts in the initializer list, so thread_ must stay declared after every member that
// Keep uses.
RoomKeeper::RoomKeeper(std::unique_ptr<LobbyLink> link, net::LobbyClient client, OnPaired onPaired)
    : link_(std::move(link)), client_(std::move(client)), onPaired_(std::move(onPaired)), thread_([this] { Keep(); }) {}

RoomKeeper::~RoomKeeper() {
  stream_.reset();
  stop_ = true;
  thread_.join();
  // After the join, since until then the client and the link belong to the keeper's thread.
  link_->Send(client_.LeaveRequest());
}

void RoomKeeper::Keep() {
  while (!stop_) {
    const net::LobbyClient::State state = client_.GetState();
    const bool paired = state == net::LobbyClient::State::Paired;
    if (paired && !paired_) {
      if (onPaired_) onPaired_(client_.Peer());
      // Set after the callback, so Paired() turns true only once onPaired_ has returned.
      paired_ = true;
    }
    // A private room's thread ends with the pairing; a public one pumps on to keep its listing
    // fresh.
    if (state != net::LobbyClient::State::Waiting && !(paired && client_.IsPublic())) break;
    client_.SetScore(progress_.hostScore, progress_.joinerScore, progress_.finalTicks / (1000 / net::kTickMs));
    link_->Pump(client_, kPollMs);
  }
}

}  // namespace platform
