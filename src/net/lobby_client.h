// A game's side of the lobby: greet, then open a room (the host) or join one by its code, sending each
// request again until it is answered. Only a state and the bytes to send; the caller owns the socket
// and the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/lobby_message.h"

namespace net {

class LobbyClient {
 public:
  enum class State {
    Asking,   // greeting the lobby, or asking for the relay or the room
    Relayed,  // the relay's credentials came; the room waits for the blob to hand over
    Waiting,  // the host's room is open; nobody has joined yet
    Paired,
    Failed,
  };
  // A request unanswered is sent again this often.
  static constexpr std::uint64_t kResendMs = 250;
  // The host asks whether someone joined this often, which also keeps its room.
  static constexpr std::uint64_t kAwaitMs = 1000;
  // With no answer at all for this long, the lobby does not answer.
  static constexpr std::uint64_t kGiveUpMs = 5000;
  // A public room's host tells its score and time this often while the match is played.
  static constexpr std::uint64_t kReportMs = 5000;

  // lobbyName is the lobby as the player gave it, for the messages.
  static LobbyClient ToHost(std::string lobbyName, const RoomSecret& secret, std::string blob, std::uint64_t nowMs);
  static LobbyClient ToJoin(std::string lobbyName, const RoomSecret& secret, std::string code, std::string blob,
                            std::uint64_t nowMs);

  // Before the room, the relay's credentials: the client stops at Relayed until HandOver gives the blob
  // made with them.
  void AskRelayFirst() { askRelay_ = true; }
  void HandOver(std::string blob, std::uint64_t nowMs);

  // The datagram to send now, if any.
  std::optional<std::string> Due(std::uint64_t nowMs);
  // A datagram that came from the lobby.
  void Receive(std::string_view bytes, std::uint64_t nowMs);
  // The host's word that it leaves its room; nothing comes back.
  std::string LeaveRequest() const;
  // A host lists its room under name (sanitised) in the lobby's public list, and keeps it listed,
  // with the score and time given, while the match is played.
  void MakePublic(std::string name);
  void SetScore(std::uint8_t hostScore, std::uint8_t joinerScore, std::uint32_t playedSeconds);
  bool IsPublic() const { return listing_.has_value(); }

  State GetState() const { return state_; }
  const std::string& Code() const { return code_; }  // the six characters, once known
  const Paired& Peer() const { return paired_; }     // once paired
  const RelayGiven& Relay() const { return relay_; }  // once relayed
  const std::string& Error() const { return error_; }  // once failed, in a player's words

 private:
  LobbyClient(std::string lobbyName, const RoomSecret& secret, std::string code, std::string blob, std::uint64_t nowMs);
  std::string Request() const;
  // A public host's reports once paired, greeting again when its cookie has gone stale.
  std::optional<std::string> DueReport(std::uint64_t nowMs);
  void Fail(std::string error);

  std::string lobbyName_;
  RoomSecret secret_;
  std::string code_;
  std::string blob_;
  bool hosting_;
  bool askRelay_ = false;
  bool relayGiven_ = false;
  RelayGiven relay_;
  State state_ = State::Asking;
  std::optional<LobbyCookie> cookie_;
  Paired paired_;
  std::string error_;
  std::optional<PublicRoom> listing_;
  std::optional<std::uint64_t> sentMs_;  // the last request sent
  std::uint64_t heardMs_;                // the last answer, or the start
};

// A fresh secret from the system's random source; false when it has none to give.
bool DrawRoomSecret(RoomSecret& secret);
// What a game hands the other through the lobby to be reached directly: its UDP port.
std::string DirectBlob(std::uint16_t gamePort);
bool ReadDirectBlob(std::string_view blob, std::uint16_t& gamePort);

}  // namespace net
