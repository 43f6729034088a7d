// The rooms and who may do what in them. Every answer to a request is the same when the request comes
// again, so a client simply sends again what got no answer.
#include "lobby/lobby_server.h"

#include <sodium.h>

#include <type_traits>

#include "lobby/memory_room_store.h"
#include "lobby/turn_credentials.h"
#include "net/room_code.h"

namespace lobby {
namespace {

// With 2^30 codes and at most maxRooms taken, a few draws always find a free one.
constexpr int kCodeDraws = 16;

net::LobbyRefusal Refusal(net::LobbyRefusalReason reason, const std::string& code = {}) { return {reason, code}; }

}  // namespace

std::string ShowAddress(const net::LobbyAddress& address) {
  return std::to_string(address.ip >> 24) + "." + std::to_string(address.ip >> 16 & 0xFF) + "." +
         std::to_string(address.ip >> 8 & 0xFF) + "." + std::to_string(address.ip & 0xFF) + ":" +
         std::to_string(address.port);
}

LobbyServer::LobbyServer(LobbyConfig config, Log log)
    : LobbyServer(std::move(config), std::move(log), std::make_unique<MemoryRoomStore>()) {}

LobbyServer::LobbyServer(LobbyConfig config, Log log, std::unique_ptr<RoomStore> store)
    : config_(std::move(config)),
      log_(std::move(log)),
      createLimit_(config_.limits.createBurst, config_.limits.createRefillMs, config_.limits.maxAddresses),
      joinLimit_(config_.limits.joinBurst, config_.limits.joinRefillMs, config_.limits.maxAddresses),
      store_(std::move(store)),
      spectators_(config_.limits.spectators, log_),
      listLimit_(config_.limits.listBurst, config_.limits.listRefillMs, config_.limits.maxAddresses) {}

std::optional<std::string> LobbyServer::Handle(const net::LobbyAddress& from, std::string_view bytes,
                                               const LobbyClock& now) {
  net::LobbyMessage request;
  if (!net::DecodeLobby(bytes, request)) return std::nullopt;
  if (std::holds_alternative<net::LobbyHello>(request)) {
    return net::EncodeLobby(net::CookieGiven{cookies_.Make(from, now.steadyMs)});
  }
  const std::optional<net::LobbyCookie> cookie = net::CookieOf(request);
  if (!cookie) return std::nullopt;  // an answer sent to the lobby: nobody asked
  if (!cookies_.Holds(*cookie, from, now.steadyMs)) {
    // The sender has not shown it receives at this address: never more bytes back than it sent.
    std::string stale = net::EncodeLobby(Refusal(net::LobbyRefusalReason::StaleCookie));
    if (stale.size() > bytes.size()) return std::nullopt;
    return stale;
  }
  const std::optional<net::LobbyMessage> answer = Answer(from, request, now);
  if (!answer) return std::nullopt;
  return net::EncodeLobby(*answer);
}

std::optional<net::LobbyMessage> LobbyServer::Answer(const net::LobbyAddress& from, net::LobbyMessage& request,
                                                     const LobbyClock& now) {
  if (auto* create = std::get_if<net::CreateRoom>(&request)) return Create(from, *create, now);
  if (auto* join = std::get_if<net::JoinRoom>(&request)) return Join(from, *join, now);
  if (auto* await = std::get_if<net::AwaitPeer>(&request)) return Await(from, *await, now);
  if (auto* report = std::get_if<net::ReportRoom>(&request)) return Report(from, *report, now);
  if (auto* list = std::get_if<net::ListRooms>(&request)) return List(from, *list, now);
  if (auto* leave = std::get_if<net::LeaveRoom>(&request)) Leave(*leave, now.steadyMs);
  if (std::holds_alternative<net::RelayAsk>(request)) return Relay(now);
  if (auto* terms = std::get_if<net::StreamTerms>(&request)) return Stream(from, *terms, now.steadyMs);
  if (auto* ticks = std::get_if<net::StreamTicks>(&request)) return Stream(from, *ticks, now.steadyMs);
  if (auto* watch = std::get_if<net::WatchRoom>(&request)) {
    // Only a room not shown needs the store (a round trip on Redis), to tell "not begun" from "no room".
    const bool open =
        spectators_.Shows(watch->code) || store_->Find(watch->code, now.steadyMs).status == StoreStatus::Done;
    return spectators_.Watch(from.ip, *watch, open, now.steadyMs);
  }
  return std::nullopt;
}

std::optional<net::LobbyMessage> LobbyServer::Create(const net::LobbyAddress& from, net::CreateRoom& request,
                                                     const LobbyClock& now) {
  const RoomAnswer known = store_->HostsCode(request.secret, now.steadyMs);
  if (known.status == StoreStatus::Unavailable) return Refusal(net::LobbyRefusalReason::StoreDown);
  if (known.status == StoreStatus::Done) {
    // Its earlier answer was lost: the same room again.
    return Await(from, net::AwaitPeer{request.cookie, request.secret, known.code}, now);
  }
  if (!createLimit_.Allow(from.ip, now.steadyMs)) return Limited(createLimit_, from, "rooms");
  NewRoom room{RoomSeat{request.secret, from, std::move(request.blob)}, {}, NewCodes(), config_.limits.maxRooms,
               config_.limits.maxRoomsPerAddress};
  crypto_auth_keygen(room.key.data());
  return Opened(from, store_->Open(room, now.steadyMs));
}

net::LobbyMessage LobbyServer::Opened(const net::LobbyAddress& from, const RoomAnswer& opened) {
  switch (opened.status) {
    case StoreStatus::Done:
      log_("room " + net::ShowRoomCode(opened.code) + " opened by " + ShowAddress(from));
      return net::RoomOpen{opened.code};
    case StoreStatus::Full:
      log_("refused a room to " + ShowAddress(from) + ": the lobby holds " + std::to_string(config_.limits.maxRooms) +
           " rooms");
      return Refusal(net::LobbyRefusalReason::LobbyFull);
    case StoreStatus::AddressFull:
      log_("refused a room to " + ShowAddress(from) + ": that address holds " +
           std::to_string(config_.limits.maxRoomsPerAddress) + " rooms");
      return Refusal(net::LobbyRefusalReason::TooManyRequests);
    case StoreStatus::Unavailable: return Refusal(net::LobbyRefusalReason::StoreDown);
    default: return Refusal(net::LobbyRefusalReason::LobbyFull);
  }
}

net::LobbyMessage LobbyServer::Join(const net::LobbyAddress& from, net::JoinRoom& request, const LobbyClock& now) {
  const RoomAnswer found = store_->Find(request.code, now.steadyMs);
  if (found.status == StoreStatus::Done && found.room.joiner && SameSecret(found.room.joiner->secret, request.secret)) {
    return PairedWith(request.code, found.room, found.room.host, now);
  }
  // Every other try counts, a good code or not, so codes cannot be guessed quickly.
  if (!joinLimit_.Allow(from.ip, now.steadyMs)) return Limited(joinLimit_, from, "codes");
  if (found.status != StoreStatus::Done) return Seated(from, request.code, found, now);
  return Seated(from, request.code, store_->Seat(request.code, RoomSeat{request.secret, from, std::move(request.blob)},
                                                 now.steadyMs),
                now);
}

net::LobbyMessage LobbyServer::Seated(const net::LobbyAddress& from, const std::string& code, const RoomAnswer& seated,
                                      const LobbyClock& now) {
  const std::string shown = net::ShowRoomCode(code);
  switch (seated.status) {
    case StoreStatus::Done:
      log_("room " + shown + ": " + ShowAddress(from) + " joined " + ShowAddress(seated.room.host.address));
      return PairedWith(code, seated.room, seated.room.host, now);
    case StoreStatus::HostLeft:
      log_(ShowAddress(from) + " asked for room " + shown + ", whose host has left");
      return Refusal(net::LobbyRefusalReason::HostLeft, code);
    case StoreStatus::Taken:
      log_(ShowAddress(from) + " asked for room " + shown + ", which another player has joined");
      return Refusal(net::LobbyRefusalReason::RoomTaken, code);
    case StoreStatus::Unavailable: return Refusal(net::LobbyRefusalReason::StoreDown, code);
    default:
      log_(ShowAddress(from) + " asked for room " + shown + ", which does not exist");
      return Refusal(net::LobbyRefusalReason::NoRoom, code);
  }
}

std::optional<net::LobbyMessage> LobbyServer::Await(const net::LobbyAddress& from, const net::AwaitPeer& request,
                                                    const LobbyClock& now) {
  return Waited(request.code, KeepRoom(from, request.code, request.secret, now.steadyMs), now);
}

RoomAnswer LobbyServer::KeepRoom(const net::LobbyAddress& from, const std::string& code, const net::RoomSecret& secret,
                                 std::uint64_t nowMs) {
  return store_->Await(code, RoomSeat{secret, from, {}}, nowMs);
}

std::optional<net::LobbyMessage> LobbyServer::Waited(const std::string& code, const RoomAnswer& waited,
                                                     const LobbyClock& now) const {
  if (waited.status == StoreStatus::Unavailable) return std::nullopt;
  if (waited.status != StoreStatus::Done) return Refusal(net::LobbyRefusalReason::NoRoom, code);
  if (!waited.room.joiner) return net::RoomOpen{code};
  return PairedWith(code, waited.room, *waited.room.joiner, now);
}

void LobbyServer::Leave(const net::LeaveRoom& request, std::uint64_t nowMs) {
  if (store_->Leave(request.code, request.secret, nowMs) != StoreStatus::Done) return;
  publicRooms_.Remove(request.code);
  log_("room " + net::ShowRoomCode(request.code) + " left by its host");
}

// A public host's report is its wait too; its room is listed as the store has it, played once a joiner
// is seated.
std::optional<net::LobbyMessage> LobbyServer::Report(const net::LobbyAddress& from, net::ReportRoom& request,
                                                     const LobbyClock& now) {
  const std::string code = request.room.code;
  const RoomAnswer waited = KeepRoom(from, code, request.secret, now.steadyMs);
  if (waited.status == StoreStatus::Done) {
    request.room.stage = waited.room.joiner ? net::RoomStage::Playing : net::RoomStage::Waiting;
    publicRooms_.Report(std::move(request.room), now.steadyMs);
  }
  return Waited(code, waited, now);
}

net::LobbyMessage LobbyServer::List(const net::LobbyAddress& from, const net::ListRooms& request, const LobbyClock& now) {
  if (!listLimit_.Allow(from.ip, now.steadyMs)) return Limited(listLimit_, from, "pages of the room list");
  return publicRooms_.Page(request.page);
}

// The stream comes from the host's own socket: its room's secret proves it, and it keeps the room as
// the host's waiting does, which ends once the two are paired.
template <typename Request>
net::LobbyMessage LobbyServer::Stream(const net::LobbyAddress& from, const Request& request, std::uint64_t nowMs) {
  const RoomAnswer kept = KeepRoom(from, request.code, request.secret, nowMs);
  if (kept.status == StoreStatus::Unavailable) return Refusal(net::LobbyRefusalReason::StoreDown);
  if (kept.status != StoreStatus::Done) return Refusal(net::LobbyRefusalReason::NoRoom, request.code);
  if constexpr (std::is_same_v<Request, net::StreamTerms>) {
    return spectators_.Terms(request);
  } else {
    return spectators_.Ticks(request);
  }
}

net::Paired LobbyServer::PairedWith(const std::string& code, const RoomView& room, const RoomSeat& peer,
                                    const LobbyClock& now) const {
  net::Paired paired;
  paired.code = code;
  paired.peer = peer.address;
  paired.peerBlob = peer.blob;
  paired.key = room.key;
  const net::RelayGiven relay = Relay(now);
  paired.turnServer = relay.turnServer;
  paired.turnUser = relay.turnUser;
  paired.turnPassword = relay.turnPassword;
  return paired;
}

net::RelayGiven LobbyServer::Relay(const LobbyClock& now) const {
  net::RelayGiven relay;
  if (config_.turnServer.empty()) return relay;
  const TurnCredentials turn = MakeTurnCredentials(config_.turnSecret, now.unixSeconds + kTurnCredentialSeconds);
  relay.turnServer = config_.turnServer;
  relay.turnUser = turn.user;
  relay.turnPassword = turn.password;
  return relay;
}

net::LobbyMessage LobbyServer::Limited(RateLimiter& limiter, const net::LobbyAddress& from, const char* what) {
  if (limiter.FirstRefusal(from.ip)) log_("refusing " + ShowAddress(from) + " for a while: it asked for too many " + what);
  return Refusal(net::LobbyRefusalReason::TooManyRequests);
}

std::vector<std::string> LobbyServer::NewCodes() {
  std::vector<std::string> codes;
  for (int draw = 0; draw < kCodeDraws; ++draw) {
    std::array<std::uint8_t, net::kRoomCodeLength> indices;
    for (std::uint8_t& i : indices) i = static_cast<std::uint8_t>(randombytes_uniform(net::kRoomCodeAlphabet.size()));
    codes.push_back(net::RoomCodeFrom(indices));
  }
  return codes;
}

void LobbyServer::Expire(std::uint64_t nowMs) {
  publicRooms_.Expire(nowMs);
  for (const std::string& code : store_->Expire(nowMs)) {
    log_("room " + net::ShowRoomCode(code) + " expired");
    spectators_.Forget(code);
    publicRooms_.Remove(code);
  }
  spectators_.Expire(nowMs);
}

}  // namespace lobby
