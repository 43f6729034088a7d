// The lobby's steps around ICE. The host meets its joiner on the room keeper's thread, as soon as the
// lobby tells of it, so the checks start while the joiner is already sending its own.
#include "platform/net/ice_link.h"

#include "net/ice_offer.h"
#include "net/room_code.h"
#include "net/sealed_path.h"

namespace platform {
namespace {

// Gathering waits for the relay's answers, a few round trips; libnice gives an unanswering relay up
// sooner than this.
constexpr int kGatherWaitMs = 10000;

// The lobby's socket and this game's secret for its place in the room.
std::unique_ptr<LobbyLink> OpenLobby(const std::string& lobby, net::RoomSecret& secret, std::string& error) {
  std::unique_ptr<LobbyLink> link = LobbyLink::Open(lobby, error);
  if (!link) {
    error = "The lobby at " + lobby + " cannot be reached: " + error;
    return nullptr;
  }
  if (!net::DrawRoomSecret(secret)) {
    error = "The system's random source gave nothing for the lobby";
    return nullptr;
  }
  return link;
}

}  // namespace

std::unique_ptr<net::SealedPath> MatchPath(std::unique_ptr<IcePath> ice, const net::MatchKey& key, net::Side side) {
  return std::make_unique<net::SealedPath>(std::move(ice), key, side);
}

bool IceLink::Offer(LobbyLink& link, net::LobbyClient& client, bool controlling, std::string& error) {
  client.AskRelayFirst();
  link.Settle(client);
  if (client.GetState() == net::LobbyClient::State::Failed) {
    error = client.Error();
    return false;
  }
  gathered_ = IcePath::Gather(controlling, client.Relay(), kGatherWaitMs, error);
  if (!gathered_) return false;
  ice_ = gathered_.get();
  std::string offer;
  if (!net::EncodeIceOffer(ice_->Offer(), offer)) {
    error = "this machine's addresses do not fit the lobby's hand-over";
    return false;
  }
  client.HandOver(std::move(offer), LobbyClockMs());
  link.Settle(client);
  if (client.GetState() == net::LobbyClient::State::Failed) {
    error = client.Error();
    return false;
  }
  code_ = client.Code();
  return true;
}

bool IceLink::Meet(const net::Paired& paired, std::uint16_t enetPort, std::string& error) {
  net::IceOffer other;
  if (!net::DecodeIceOffer(paired.peerBlob, other)) {
    error = "the other player of room " + net::ShowRoomCode(paired.code) +
            " sent no addresses this game can use (another version of the game?)";
    return false;
  }
  if (!ice_->Meet(other, error)) return false;
  path_ = MatchPath(std::move(gathered_), paired.key, side_);
  bridge_ = LoopbackBridge::Open(*path_, enetPort, error);
  return bridge_ != nullptr;
}

std::unique_ptr<IceLink> IceLink::Host(const std::string& lobby, std::uint16_t enetPort, std::string& error,
                                       const std::string& publicName) {
  net::RoomSecret secret;
  std::unique_ptr<LobbyLink> link = OpenLobby(lobby, secret, error);
  if (!link) return nullptr;
  std::unique_ptr<IceLink> ice(new IceLink());
  ice->secret_ = secret;
  ice->side_ = net::Side::Host;
  net::LobbyClient client = net::LobbyClient::ToHost(lobby, secret, "", LobbyClockMs());
  if (!publicName.empty()) client.MakePublic(publicName);
  if (!ice->Offer(*link, client, true, error)) return nullptr;
  IceLink* self = ice.get();
  auto meet = [self, enetPort](const net::Paired& paired) {
    std::string ignored;  // a joiner that cannot be met never connects; the host waits on for another
    self->paired_ = self->Meet(paired, enetPort, ignored);
  };
  ice->keeper_ = std::make_unique<RoomKeeper>(std::move(link), std::move(client), meet);
  return ice;
}

std::unique_ptr<IceLink> IceLink::Join(const std::string& lobby, const std::string& code, std::string& error) {
  net::RoomSecret secret;
  std::unique_ptr<LobbyLink> link = OpenLobby(lobby, secret, error);
  if (!link) return nullptr;
  std::unique_ptr<IceLink> ice(new IceLink());
  ice->side_ = net::Side::Joiner;
  net::LobbyClient client = net::LobbyClient::ToJoin(lobby, secret, code, "", LobbyClockMs());
  if (!ice->Offer(*link, client, false, error)) return nullptr;
  const std::uint64_t pairedAt = LobbyClockMs();
  if (!ice->Meet(client.Peer(), 0, error)) return nullptr;
  if (ice->ice_->WaitForPair(kPairWaitMs) == PathKind::None) {
    error = "No way through to the host of room " + net::ShowRoomCode(code) +
            " was found: neither directly nor through the relay";
    return nullptr;
  }
  ice->pairMs_ = LobbyClockMs() - pairedAt;
  ice->paired_ = true;
  return ice;
}

IceLink::~IceLink() {
  keeper_.reset();
  bridge_.reset();
  path_.reset();
}

}  // namespace platform
