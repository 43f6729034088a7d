// ENet behind the transport: one host, peers by our own numbers, packets copied out and freed at once.
#include "platform/net/enet_transport.h"

#include <enet/enet.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <ctime>
#include <mutex>

#include "net/clock_sync.h"

namespace platform {
namespace {

constexpr std::size_t kChannels = 2;
// The joiner, strangers in the waiting room beside it (each let go after 2 s), and room to refuse a few
// more politely rather than leave them unanswered.
constexpr std::size_t kHostPeers = 16;
// The joiner's connection, a new one tried beside it while the host is silent, and room for the ones
// let go that wait out their goodbyes to a host that is gone.
constexpr std::size_t kJoinerPeers = 4;
// ENet itself refuses anything larger than any packet of ours could be.
constexpr std::size_t kMaxPacketBytes = 4096;
constexpr std::size_t kMaxWaitingBytes = 256 * 1024;
constexpr int kCloseWaitMs = 500;
// ENet gives a peer up after 5 s without an answer unless told otherwise. The session decides when the
// other side is lost (after 30 s without progress), so ENet must hold on longer than that.
constexpr enet_uint32 kPeerTimeoutMs = 35000;
// A peer unheard for this long was cut off; once it is heard again, what it has not acknowledged is
// sent again at once.
constexpr std::uint32_t kBreakMs = 1000;

// ENet's global set-up, shared by every transport in the process.
class EnetLibrary {
 public:
  static bool AddUser() {
    std::lock_guard lock(mutex_);
    if (users_ == 0 && enet_initialize() != 0) return false;
    users_ += 1;
    return true;
  }
  static void RemoveUser() {
    std::lock_guard lock(mutex_);
    if (--users_ == 0) enet_deinitialize();
  }

 private:
  static inline std::mutex mutex_;
  static inline int users_ = 0;
};

// Both sides check every datagram's CRC-32, so a damaged one is dropped before it is read.
void Limit(ENetHost* host) {
  // ENet holds sends to this size as well as arrivals, so Send returns false for a longer message.
  host->maximumPacketSize = kMaxPacketBytes;
  host->maximumWaitingData = kMaxWaitingBytes;
  host->checksum = enet_crc32;
}

// When the datagram last read from the socket came, on the session's clock, from the kernel's stamp:
// a packet read at the next poll still gives the round trip it had.
std::uint32_t ArrivalMs(ENetSocket socket) {
  const std::uint32_t now = net::SteadyMs();
  timespec stamp{};
  timespec real{};
  if (ioctl(socket, SIOCGSTAMPNS, &stamp) != 0 || clock_gettime(CLOCK_REALTIME, &real) != 0) return now;
  const std::int64_t ageMs = (real.tv_sec - stamp.tv_sec) * 1000 + (real.tv_nsec - stamp.tv_nsec) / 1000000;
  if (ageMs <= 0 || ageMs > 1000) return now;  // the clock was set meanwhile
  const std::uint32_t at = now - static_cast<std::uint32_t>(ageMs);
  return at == 0 ? 1 : at;
}

// ENet doubles a reliable packet's retransmission timeout at each try, so after a break of 20 s the next
// try may come 20 s more later, and past the peer timeout: the connection, whole again, would be dropped
// then. The tries start over from the measured round trip instead, on the next service.
void ResendUnacknowledged(ENetHost* host, ENetPeer* peer) {
  const enet_uint32 timeout = peer->roundTripTime + 4 * peer->roundTripTimeVariance;
  for (ENetListIterator it = enet_list_begin(&peer->sentReliableCommands); it != enet_list_end(&peer->sentReliableCommands);
       it = enet_list_next(it)) {
    auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
    command->sentTime = host->serviceTime - timeout;
    command->roundTripTimeout = timeout;
  }
  peer->nextTimeout = host->serviceTime;
}

}  // namespace

std::unique_ptr<EnetTransport> EnetTransport::Listen(std::uint16_t port, std::string& error) {
  if (!EnetLibrary::AddUser()) {
    error = "the network library (ENet) could not start";
    return nullptr;
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  ENetHost* host = enet_host_create(&address, kHostPeers, kChannels, 0, 0);
  if (host == nullptr) {
    EnetLibrary::RemoveUser();
    error = "cannot listen on UDP port " + std::to_string(port) + ": it is in use or not allowed";
    return nullptr;
  }
  Limit(host);
  return std::unique_ptr<EnetTransport>(new EnetTransport(host));
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& hostName, std::uint16_t port,
                                                      std::string& error) {
  if (!EnetLibrary::AddUser()) {
    error = "the network library (ENet) could not start";
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    EnetLibrary::RemoveUser();
    error = "cannot find the host '" + hostName + "'";
    return nullptr;
  }
  address.port = port;
  ENetHost* host = enet_host_create(nullptr, kJoinerPeers, kChannels, 0, 0);
  if (host == nullptr) {
    EnetLibrary::RemoveUser();
    error = "cannot open a UDP socket";
    return nullptr;
  }
  Limit(host);
  std::unique_ptr<EnetTransport> transport(new EnetTransport(host));
  transport->remote_.emplace(address.host, address.port);
  net::PeerId peer = 0;
  if (!transport->ConnectAgain(peer)) {
    error = "cannot start connecting to " + hostName + ":" + std::to_string(port);
    return nullptr;
  }
  return transport;
}

bool EnetTransport::ConnectAgain(net::PeerId& peer) {
  if (!remote_) return false;
  ENetAddress address{};
  address.host = remote_->first;
  address.port = remote_->second;
  ENetPeer* made = enet_host_connect(host_, &address, kChannels, 0);
  if (made == nullptr) return false;
  peer = IdOf(made);
  return true;
}

EnetTransport::~EnetTransport() {
  Close(kCloseWaitMs);
  enet_host_destroy(host_);
  EnetLibrary::RemoveUser();
}

net::PeerId EnetTransport::IdOf(ENetPeer* peer) {
  if (peer->data == nullptr) {
    const net::PeerId id = nextId_++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    peers_[id] = peer;
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, kPeerTimeoutMs, kPeerTimeoutMs);
  }
  return static_cast<net::PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

bool EnetTransport::Send(net::PeerId id, net::Channel channel, std::string_view bytes) {
  const auto found = peers_.find(id);
  if (found == peers_.end()) return false;
  const bool reliable = channel == net::Channel::Reliable;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
  if (packet == nullptr) return false;
  // ENet owns the packet once it is queued; on failure it is still ours and must be destroyed
  // here. True means queued, not delivered.
  if (enet_peer_send(found->second, reliable ? 0 : 1, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool EnetTransport::Poll(net::TransportEvent& out, int waitMs) {
  ENetEvent event;
  while (enet_host_service(host_, &event, static_cast<enet_uint32>(waitMs > 0 ? waitMs : 0)) > 0) {
    out = net::TransportEvent{};
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // Only those who come to a listening host are counted: a joiner's own tries are not.
        if (!remote_ && !limiter_.Allow(event.peer->address.host, net::SteadyMs())) {
          enet_peer_disconnect_now(event.peer, 0);
          break;
        }
        out.kind = net::TransportEvent::Kind::Connected;
        out.peer = IdOf(event.peer);
        return true;
      case ENET_EVENT_TYPE_DISCONNECT:
        out.kind = net::TransportEvent::Kind::Disconnected;
        out.peer = IdOf(event.peer);
        peers_.erase(out.peer);
        heardMs_.erase(out.peer);
        event.peer->data = nullptr;
        return true;
      case ENET_EVENT_TYPE_RECEIVE:
        out.kind = net::TransportEvent::Kind::Received;
        out.peer = IdOf(event.peer);
        out.channel = event.channelID == 0 ? net::Channel::Reliable : net::Channel::Commands;
        out.bytes.assign(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
        out.atMs = ArrivalMs(host_->socket);
        enet_packet_destroy(event.packet);
        HeardFrom(out.peer, event.peer, out.atMs);
        return true;
      case ENET_EVENT_TYPE_NONE: break;
    }
    waitMs = 0;
  }
  return false;
}

void EnetTransport::HeardFrom(net::PeerId id, ENetPeer* peer, std::uint32_t atMs) {
  const auto last = heardMs_.find(id);
  if (last != heardMs_.end() && net::ElapsedMs(atMs, last->second) >= kBreakMs) ResendUnacknowledged(host_, peer);
  heardMs_[id] = atMs;
}

void EnetTransport::Disconnect(net::PeerId id) {
  const auto found = peers_.find(id);
  if (found == peers_.end()) return;
  ENetPeer* peer = found->second;
  if (peer->state >= ENET_PEER_STATE_CONNECTED || peer->state == ENET_PEER_STATE_DISCONNECTED) {
    enet_peer_disconnect_later(peer, 0);
    return;
  }
  // A connection still being made goes at once, with no event to tell of it: forgotten here.
  enet_peer_reset(peer);
  peer->data = nullptr;
  peers_.erase(found);
  heardMs_.erase(id);
}

void EnetTransport::Flush() { enet_host_flush(host_); }

void EnetTransport::Close(int waitMs) {
  // A connection still being made is dropped at once; one made is let go once its queue is sent.
  for (auto it = peers_.begin(); it != peers_.end();) {
    if (it->second->state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect_later(it->second, 0);
      ++it;
    } else {
      enet_peer_reset(it->second);
      it = peers_.erase(it);
    }
  }
  ENetEvent event;
  const enet_uint32 end = enet_time_get() + static_cast<enet_uint32>(waitMs);
  while (!peers_.empty() && enet_time_get() < end) {
    // Short waits of 10 ms let the loop look at the deadline again even when nothing arrives.
    if (enet_host_service(host_, &event, 10) <= 0) continue;
    // Nobody will read these any more, but each received packet still has to be freed.
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    // A peer that was never numbered has null data, and calling IdOf on it would add a new entry
    // to the map being emptied.
    if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer->data != nullptr) {
      peers_.erase(IdOf(event.peer));
      event.peer->data = nullptr;
    }
  }
  // Out of time: what is left is dropped without telling the other side.
  for (const auto& [id, peer] : peers_) enet_peer_reset(peer);
  peers_.clear();
}

}  // namespace platform
