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

LobbyServer::LobbyServer(LobbyConfig config, Log log, std::unique_ptr<RoomStore> store,
                         std::unique_ptr<RedisStreamRelay> streams)
    : config_(std::move(config)),
      log_(std::move(log)),
      createLimit_(config_.limits.createBurst, config_.limits.createRefillMs, config_.limits.maxAddresses),
      joinLimit_(config_.limits.joinBurst, config_.limits.joinRefillMs, config_.limits.maxAddresses),
      store_(std::move(store)),
      streams_(std::move(streams)),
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
  if (auto* watch = std::get_if<net::WatchRoom>(&request)) return Watch(from, *watch, now.steadyMs);
  return std::nullopt;
}

net::LobbyMessage LobbyServer::Watch(const net::LobbyAddress& from, const net::WatchRoom& request,
                                     std::uint64_t nowMs) {
  if (streams_ && !streams_->Bring(spectators_, request, nowMs)) {
    return Refusal(net::LobbyRefusalReason::StreamsDown, request.code);
  }
  // Whether the room is open matters only while its stream has not begun.
  const bool open = !spectators_.TermsOf(request.code) && store_->Find(request.code, nowMs).status == StoreStatus::Done;
  return spectators_.Watch(from.ip, request, open, nowMs);
}

std::optional<net::LobbyMessage> LobbyServer::Create(const net::LobbyAddress& from, net::CreateRoom& request,
                                                     const LobbyClock& now) {
  // A host asking again, whose earlier answer was lost, is given the same room, limit or not; a new room
  // counts against the address's limit. One step of the store tells the two apart while the limit allows.
  if (!createLimit_.Allows(from.ip, now.steadyMs)) {
    const RoomAnswer known = store_->HostsCode(request.secret, now.steadyMs);
    if (known.status == StoreStatus::Unavailable) return Refusal(net::LobbyRefusalReason::StoreDown);
    if (known.status == StoreStatus::Done) {
      return Await(from, net::AwaitPeer{request.cookie, request.secret, known.code}, now);
    }
    return Limited(createLimit_, from, "rooms");
  }
  NewRoom room{RoomSeat{request.secret, from, std::move(request.blob)}, {}, NewCodes(), config_.limits.maxRooms,
               config_.limits.maxRoomsPerAddress};
  crypto_auth_keygen(room.key.data());
  const RoomAnswer opened = store_->Open(room, now.steadyMs);
  if (opened.again) return Await(from, net::AwaitPeer{request.cookie, request.secret, opened.code}, now);
  if (opened.status != StoreStatus::Unavailable) createLimit_.Allow(from.ip, now.steadyMs);
  return Opened(from, opened);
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

// The seated joiner asking again is paired again, limit or not; every other try counts, a good code or
// not, so codes cannot be guessed quickly. One step of the store tells them apart while the limit allows.
net::LobbyMessage LobbyServer::Join(const net::LobbyAddress& from, net::JoinRoom& request, const LobbyClock& now) {
  if (!joinLimit_.Allows(from.ip, now.steadyMs)) {
    const RoomAnswer found = store_->Find(request.code, now.steadyMs);
    if (found.status == StoreStatus::Done && found.room.joiner && SameSecret(found.room.joiner->secret, request.secret)) {
      return PairedWith(request.code, found.room, found.room.host, now);
    }
    return Limited(joinLimit_, from, "codes");
  }
  const RoomAnswer seated =
      store_->Seat(request.code, RoomSeat{request.secret, from, std::move(request.blob)}, now.steadyMs);
  if (seated.again) return PairedWith(request.code, seated.room, seated.room.host, now);
  joinLimit_.Allow(from.ip, now.steadyMs);
  return Seated(from, request.code, seated, now);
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
    store_->Publish(std::move(request.room), config_.limits.maxPublicRooms, now.steadyMs);
  }
  return Waited(code, waited, now);
}

net::LobbyMessage LobbyServer::List(const net::LobbyAddress& from, const net::ListRooms& request, const LobbyClock& now) {
  if (!listLimit_.Allow(from.ip, now.steadyMs)) return Limited(listLimit_, from, "pages of the room list");
  const std::optional<net::RoomList> page = store_->Listed(request.page, now.steadyMs);
  if (!page) return Refusal(net::LobbyRefusalReason::StoreDown);
  return *page;
}

// The stream comes from the host's own socket: its room's secret proves it, and it keeps the room as
// the host's waiting does, which ends once the two are paired.
template <typename Request>
net::LobbyMessage LobbyServer::Stream(const net::LobbyAddress& from, const Request& request, std::uint64_t nowMs) {
  const RoomAnswer kept = KeepRoom(from, request.code, request.secret, nowMs);
  if (kept.status == StoreStatus::Unavailable) return Refusal(net::LobbyRefusalReason::StoreDown);
  if (kept.status != StoreStatus::Done) return Refusal(net::LobbyRefusalReason::NoRoom, request.code);
  net::LobbyMessage held;
  if constexpr (std::is_same_v<Request, net::StreamTerms>) {
    held = spectators_.Terms(request);
  } else {
    held = spectators_.Ticks(request);
  }
  if (streams_ && std::holds_alternative<net::StreamHeld>(held)) streams_->Put(spectators_, request.code, nowMs);
  return held;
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
  for (const std::string& code : store_->Expire(nowMs)) {
    log_("room " + net::ShowRoomCode(code) + " expired");
    spectators_.Forget(code);
  }
  if (streams_) streams_->Expire(spectators_, nowMs);
  spectators_.Expire(nowMs);
}

}  // namespace lobby
