// The client's requests in order: hello, then the room, then (for a host) the wait for a joiner.
#include "net/lobby_client.h"

#include <sys/random.h>

#include "base/little_endian.h"

namespace net {

// Walks one game through the lobby by keeping what it has been given so far and deriving the next
// request from what is still missing. The caller polls Due for datagrams to send and passes
// answers to Receive, which moves the state on and clears sentMs_ so that the next request leaves
// without delay. An empty code is what makes a client the host. Times are unsigned and subtracted,
// so nowMs must not run backwards between calls.
LobbyClient::LobbyClient(std::string lobbyName, const RoomSecret& secret, std::string code, std::string blob,
                         std::uint64_t nowMs)
    : lobbyName_(std::move(lobbyName)),
      secret_(secret),
      code_(std::move(code)),
      blob_(std::move(blob)),
      hosting_(code_.empty()),
      heardMs_(nowMs) {}

LobbyClient LobbyClient::ToHost(std::string lobbyName, const RoomSecret& secret, std::string blob, std::uint64_t nowMs) {
  return LobbyClient(std::move(lobbyName), secret, "", std::move(blob), nowMs);
}

// The code must not be empty, or the constructor would take this client for a host.
LobbyClient LobbyClient::ToJoin(std::string lobbyName, const RoomSecret& secret, std::string code, std::string blob,
                                std::uint64_t nowMs) {
  return LobbyClient(std::move(lobbyName), secret, std::move(code), std::move(blob), nowMs);
}

// The order of these tests is the order of the protocol. Losing the cookie leads back to the hello
// alone: the relay's answer and the room code are kept, so the next cookie resumes where the
// client stood.
std::string LobbyClient::Request() const {
  if (!cookie_) return EncodeLobby(LobbyHello{});
  if (askRelay_ && !relayGiven_) return EncodeLobby(RelayAsk{*cookie_, secret_});
  if (!hosting_) return EncodeLobby(JoinRoom{*cookie_, secret_, code_, blob_});
  if (code_.empty()) return EncodeLobby(CreateRoom{*cookie_, secret_, blob_});
  if (listing_) {
    PublicRoom room = *listing_;
    room.code = code_;
    return EncodeLobby(ReportRoom{*cookie_, secret_, room});
  }
  return EncodeLobby(AwaitPeer{*cookie_, secret_, code_});
}

void LobbyClient::HandOver(std::string blob, std::uint64_t nowMs) {
  if (state_ != State::Relayed) return;
  blob_ = std::move(blob);
  state_ = State::Asking;
  heardMs_ = nowMs;  // the lobby is not to blame for the time the blob took
  sentMs_.reset();
}

// There is no giving up here: the match is already running, so an unanswered report is simply
// followed by another, after 5000 ms with a cookie or 250 ms while greeting again.
std::optional<std::string> LobbyClient::DueReport(std::uint64_t nowMs) {
  const std::uint64_t every = cookie_ ? kReportMs : kResendMs;
  if (sentMs_ && nowMs - *sentMs_ < every) return std::nullopt;
  sentMs_ = nowMs;
  return Request();
}

// Starts from an empty listing, so a score set earlier is lost; Request fills in the code once the
// room has one.
void LobbyClient::MakePublic(std::string name) {
  listing_ = PublicRoom{};
  listing_->name = SanitisedRoomName(name);
}

void LobbyClient::SetScore(std::uint8_t hostScore, std::uint8_t joinerScore, std::uint32_t playedSeconds) {
  if (!listing_) return;
  listing_->hostScore = hostScore;
  listing_->joinerScore = joinerScore;
  listing_->playedSeconds = playedSeconds;
}

std::optional<std::string> LobbyClient::Due(std::uint64_t nowMs) {
  if (state_ == State::Paired && listing_ && hosting_) return DueReport(nowMs);
  if (state_ != State::Asking && state_ != State::Waiting) return std::nullopt;
  // Only Asking can time out. A client made at 1000 that hears nothing sends every 250 ms and
  // fails at the first call from 6000 on; a host that is Waiting keeps asking.
  if (state_ == State::Asking && nowMs - heardMs_ >= kGiveUpMs) {
    Fail("The lobby at " + lobbyName_ + " does not answer");
    return std::nullopt;
  }
  const std::uint64_t every = state_ == State::Waiting ? kAwaitMs : kResendMs;
  if (sentMs_ && nowMs - *sentMs_ < every) return std::nullopt;
  sentMs_ = nowMs;
  return Request();
}

void LobbyClient::Receive(std::string_view bytes, std::uint64_t nowMs) {
  LobbyMessage message;
  if (!DecodeLobby(bytes, message)) return;
  if (state_ == State::Paired) {
    // Only a public host still talks to the lobby: its reports need a fresh cookie now and then.
    const auto* refusal = std::get_if<LobbyRefusal>(&message);
    if (const auto* given = std::get_if<CookieGiven>(&message)) {
      cookie_ = given->cookie;
      sentMs_.reset();
    } else if (refusal && refusal->reason == LobbyRefusalReason::StaleCookie) {
      cookie_.reset();
      sentMs_.reset();
    }
    return;
  }
  if (state_ != State::Asking && state_ != State::Waiting) return;
  heardMs_ = nowMs;
  sentMs_.reset();  // the next step goes out at once
  if (const auto* given = std::get_if<CookieGiven>(&message)) {
    cookie_ = given->cookie;
  } else if (const auto* relay = std::get_if<RelayGiven>(&message)) {
    // A repeated answer must not count: after HandOver it would put the state back to Relayed,
    // where Due sends nothing.
    if (!askRelay_ || relayGiven_) return;
    relayGiven_ = true;
    relay_ = *relay;
    state_ = State::Relayed;
  } else if (const auto* open = std::get_if<RoomOpen>(&message)) {
    // A joiner never opens a room, and a host that has its code holds on to it.
    if (!hosting_ || (!code_.empty() && open->code != code_)) return;
    const bool firstAnswer = code_.empty();
    code_ = open->code;
    state_ = State::Waiting;
    // Without this the reset above would have each answer set off the next request at once,
    // instead of after kAwaitMs.
    sentMs_ = nowMs;  // asked just now, in effect: the room's answer is its first wait
    if (listing_ && firstAnswer) sentMs_.reset();  // but a public room is listed at once
  } else if (const auto* paired = std::get_if<Paired>(&message)) {
    if (!code_.empty() && paired->code != code_) return;
    code_ = paired->code;
    paired_ = *paired;
    state_ = State::Paired;
  } else if (const auto* refusal = std::get_if<LobbyRefusal>(&message)) {
    if (refusal->reason == LobbyRefusalReason::StaleCookie) {
      // The state stays as it is, so a waiting host greets again and then goes on with the same
      // room.
      cookie_.reset();
    } else {
      Fail(RefusalText(*refusal));
    }
  }
}

// Nothing changes in the client, so Due would still give requests; the caller has to stop asking
// for them.
std::string LobbyClient::LeaveRequest() const {
  return EncodeLobby(LeaveRoom{cookie_.value_or(LobbyCookie{}), secret_, code_});
}

void LobbyClient::Fail(std::string error) {
  error_ = std::move(error);
  state_ = State::Failed;
}

// getrandom gives the number of bytes it filled, or -1, so anything but the full size counts as
// failure.
bool DrawRoomSecret(RoomSecret& secret) {
  return getrandom(secret.data(), secret.size(), 0) == static_cast<ssize_t>(secret.size());
}

std::string DirectBlob(std::uint16_t gamePort) {
  std::string blob;
  AppendLittleEndian(blob, gamePort, 2);
  return blob;
}

// Exactly two bytes, low byte first: port 5000 travels as 0x88 0x13. Port 0 is refused, though
// gamePort has been overwritten by then.
bool ReadDirectBlob(std::string_view blob, std::uint16_t& gamePort) {
  if (blob.size() != 2) return false;
  gamePort = static_cast<std::uint16_t>(ReadLittleEndian(blob));
  return gamePort != 0;
}

}  // namespace net
