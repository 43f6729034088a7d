// The rooms and who may do what in them. Every answer to a request is the same when the request comes
// again, so a client simply sends again what got no answer.
#include "lobby/lobby_server.h"

#include <sodium.h>

#include "lobby/turn_credentials.h"
#include "net/room_code.h"

namespace lobby {
namespace {

std::string SecretKey(const net::RoomSecret& secret) { return std::string(secret.begin(), secret.end()); }

bool SameSecret(const net::RoomSecret& a, const net::RoomSecret& b) {
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

net::LobbyRefusal Refusal(net::LobbyRefusalReason reason, const std::string& code = {}) { return {reason, code}; }

}  // namespace

std::string ShowAddress(const net::LobbyAddress& address) {
  return std::to_string(address.ip >> 24) + "." + std::to_string(address.ip >> 16 & 0xFF) + "." +
         std::to_string(address.ip >> 8 & 0xFF) + "." + std::to_string(address.ip & 0xFF) + ":" +
         std::to_string(address.port);
}

LobbyServer::LobbyServer(LobbyConfig config, Log log)
    : config_(std::move(config)),
      log_(std::move(log)),
      createLimit_(config_.limits.createBurst, config_.limits.createRefillMs, config_.limits.maxAddresses),
      joinLimit_(config_.limits.joinBurst, config_.limits.joinRefillMs, config_.limits.maxAddresses),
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
  return std::nullopt;
}

net::LobbyMessage LobbyServer::Create(const net::LobbyAddress& from, net::CreateRoom& request, const LobbyClock& now) {
  const auto known = codeBySecret_.find(SecretKey(request.secret));
  if (known != codeBySecret_.end()) {
    // Its earlier answer was lost: the same room again.
    return Await(from, net::AwaitPeer{request.cookie, request.secret, known->second}, now);
  }
  if (!createLimit_.Allow(from.ip, now.steadyMs)) return Limited(createLimit_, from, "rooms");
  if (rooms_.size() >= config_.limits.maxRooms) {
    log_("refused a room to " + ShowAddress(from) + ": the lobby holds " + std::to_string(rooms_.size()) + " rooms");
    return Refusal(net::LobbyRefusalReason::LobbyFull);
  }
  const auto held = roomsByIp_.find(from.ip);
  if (held != roomsByIp_.end() && held->second >= config_.limits.maxRoomsPerAddress) {
    log_("refused a room to " + ShowAddress(from) + ": that address holds " +
         std::to_string(config_.limits.maxRoomsPerAddress) + " rooms");
    return Refusal(net::LobbyRefusalReason::TooManyRequests);
  }
  const std::optional<std::string> code = NewCode();
  if (!code) return Refusal(net::LobbyRefusalReason::LobbyFull);
  Room room;
  room.hostSecret = request.secret;
  room.host = from;
  room.ownerIp = from.ip;
  room.hostBlob = std::move(request.blob);
  room.hostHeardMs = now.steadyMs;
  crypto_auth_keygen(room.key.data());
  rooms_.emplace(*code, std::move(room));
  codeBySecret_.emplace(SecretKey(request.secret), *code);
  ++roomsByIp_[from.ip];
  log_("room " + net::ShowRoomCode(*code) + " opened by " + ShowAddress(from));
  return net::RoomOpen{*code};
}

net::LobbyMessage LobbyServer::Join(const net::LobbyAddress& from, net::JoinRoom& request, const LobbyClock& now) {
  const auto found = rooms_.find(request.code);
  Room* room = found == rooms_.end() ? nullptr : &found->second;
  if (room && room->joiner && SameSecret(room->joiner->secret, request.secret)) {
    return PairedWith(request.code, *room, room->host, room->hostBlob, now);
  }
  // Every other try counts, a good code or not, so codes cannot be guessed quickly.
  if (!joinLimit_.Allow(from.ip, now.steadyMs)) return Limited(joinLimit_, from, "codes");
  const std::string shown = net::ShowRoomCode(request.code);
  if (!room) {
    log_(ShowAddress(from) + " asked for room " + shown + ", which does not exist");
    return Refusal(net::LobbyRefusalReason::NoRoom, request.code);
  }
  if (now.steadyMs >= LeftAt(*room)) {
    log_(ShowAddress(from) + " asked for room " + shown + ", whose host has left");
    return Refusal(net::LobbyRefusalReason::HostLeft, request.code);
  }
  if (room->joiner) {
    log_(ShowAddress(from) + " asked for room " + shown + ", which another player has joined");
    return Refusal(net::LobbyRefusalReason::RoomTaken, request.code);
  }
  room->joiner = Joiner{request.secret, from, std::move(request.blob)};
  log_("room " + shown + ": " + ShowAddress(from) + " joined " + ShowAddress(room->host));
  return PairedWith(request.code, *room, room->host, room->hostBlob, now);
}

net::LobbyMessage LobbyServer::Await(const net::LobbyAddress& from, const net::AwaitPeer& request,
                                     const LobbyClock& now) {
  Room* room = HostsRoom(request.code, request.secret);
  if (!room || room->leftMs) return Refusal(net::LobbyRefusalReason::NoRoom, request.code);
  room->hostHeardMs = now.steadyMs;
  room->host = from;
  if (!room->joiner) return net::RoomOpen{request.code};
  return PairedWith(request.code, *room, room->joiner->address, room->joiner->blob, now);
}

void LobbyServer::Leave(const net::LeaveRoom& request, std::uint64_t nowMs) {
  Room* room = HostsRoom(request.code, request.secret);
  if (!room || room->leftMs) return;
  room->leftMs = nowMs;
  publicRooms_.Remove(request.code);
  log_("room " + net::ShowRoomCode(request.code) + " left by its host");
}

net::LobbyMessage LobbyServer::Report(const net::LobbyAddress& from, net::ReportRoom& request, const LobbyClock& now) {
  const std::string code = request.room.code;
  const Room* room = HostsRoom(code, request.secret);
  if (room && !room->leftMs) {
    request.room.stage = room->joiner ? net::RoomStage::Playing : net::RoomStage::Waiting;
    publicRooms_.Report(std::move(request.room), now.steadyMs);
  }
  return Await(from, net::AwaitPeer{request.cookie, request.secret, code}, now);
}

net::LobbyMessage LobbyServer::List(const net::LobbyAddress& from, const net::ListRooms& request, const LobbyClock& now) {
  if (!listLimit_.Allow(from.ip, now.steadyMs)) return Limited(listLimit_, from, "pages of the room list");
  return publicRooms_.Page(request.page);
}

LobbyServer::Room* LobbyServer::HostsRoom(const std::string& code, const net::RoomSecret& secret) {
  const auto found = rooms_.find(code);
  if (found == rooms_.end() || !SameSecret(found->second.hostSecret, secret)) return nullptr;
  return &found->second;
}

std::uint64_t LobbyServer::LeftAt(const Room& room) const {
  return room.leftMs ? *room.leftMs : room.hostHeardMs + kHostSilentMs;
}

net::Paired LobbyServer::PairedWith(const std::string& code, const Room& room, const net::LobbyAddress& peer,
                                    const std::string& peerBlob, const LobbyClock& now) const {
  net::Paired paired;
  paired.code = code;
  paired.peer = peer;
  paired.peerBlob = peerBlob;
  paired.key = room.key;
  if (!config_.turnServer.empty()) {
    const TurnCredentials turn = MakeTurnCredentials(config_.turnSecret, now.unixSeconds + kTurnCredentialSeconds);
    paired.turnServer = config_.turnServer;
    paired.turnUser = turn.user;
    paired.turnPassword = turn.password;
  }
  return paired;
}

net::LobbyMessage LobbyServer::Limited(RateLimiter& limiter, const net::LobbyAddress& from, const char* what) {
  if (limiter.FirstRefusal(from.ip)) log_("refusing " + ShowAddress(from) + " for a while: it asked for too many " + what);
  return Refusal(net::LobbyRefusalReason::TooManyRequests);
}

std::optional<std::string> LobbyServer::NewCode() {
  // With 2^30 codes and at most maxRooms taken, a few draws always find a free one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::array<std::uint8_t, net::kRoomCodeLength> indices;
    for (std::uint8_t& i : indices) i = static_cast<std::uint8_t>(randombytes_uniform(net::kRoomCodeAlphabet.size()));
    std::string code = net::RoomCodeFrom(indices);
    if (!rooms_.contains(code)) return code;
  }
  return std::nullopt;
}

void LobbyServer::Expire(std::uint64_t nowMs) {
  publicRooms_.Expire(nowMs);
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    if (nowMs < LeftAt(it->second) + kRoomKeptMs) {
      ++it;
      continue;
    }
    log_("room " + net::ShowRoomCode(it->first) + " expired");
    codeBySecret_.erase(SecretKey(it->second.hostSecret));
    publicRooms_.Remove(it->first);
    const auto held = roomsByIp_.find(it->second.ownerIp);
    if (held != roomsByIp_.end() && --held->second == 0) roomsByIp_.erase(held);
    it = rooms_.erase(it);
  }
}

}  // namespace lobby
