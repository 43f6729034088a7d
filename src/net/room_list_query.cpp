/*
 * Collects the lobby's public rooms one page at a time. Due picks the next datagram from the
 * state: a greeting while there is no cookie, then a request for page_. Receive moves that state
 * on and clears sentMs_, so the next Due sends at once instead of waiting out the resend time. An
 * error or the last page ends the asking, after which both do nothing.
 */
#include "net/room_list_query.h"

#include "net/lobby_client.h"
#include "net/room_code.h"

namespace net {

RoomListQuery::RoomListQuery(std::string lobbyName, std::uint64_t nowMs)
    : lobbyName_(std::move(lobbyName)), heardMs_(nowMs) {}

std::optional<std::string> RoomListQuery::Due(std::uint64_t nowMs) {
  if (!Asking()) return std::nullopt;
  // Measured from the last message that decoded, of whatever kind, or from construction if none
  // has.
  if (nowMs - heardMs_ >= LobbyClient::kGiveUpMs) {
    error_ = "The lobby at " + lobbyName_ + " does not answer";
    return std::nullopt;
  }
  if (sentMs_ && nowMs - *sentMs_ < LobbyClient::kResendMs) return std::nullopt;
  sentMs_ = nowMs;
  if (!cookie_) return EncodeLobby(LobbyHello{});
  return EncodeLobby(ListRooms{*cookie_, page_});
}

void RoomListQuery::Receive(std::string_view bytes, std::uint64_t nowMs) {
  LobbyMessage message;
  if (!Asking() || !DecodeLobby(bytes, message)) return;
  heardMs_ = nowMs;
  sentMs_.reset();
  if (const auto* given = std::get_if<CookieGiven>(&message)) {
    cookie_ = given->cookie;
  } else if (const auto* list = std::get_if<RoomList>(&message)) {
    // Without this, a page answered twice would add its rooms twice.
    if (list->page != page_) return;  // an answer to a request sent again
    rooms_.insert(rooms_.end(), list->rooms.begin(), list->rooms.end());
    ++page_;
    // page_ is now the count of pages read, so a list of 0 pages ends after its first answer.
    done_ = page_ >= list->pages || page_ >= kMaxPages;
  } else if (const auto* refusal = std::get_if<LobbyRefusal>(&message)) {
    if (refusal->reason == LobbyRefusalReason::StaleCookie) {
      // page_ and rooms_ stay, so the list resumes where it stopped once a new cookie comes.
      cookie_.reset();
    } else {
      error_ = RefusalText(*refusal);
    }
  }
}

std::string ShowPublicRoom(const PublicRoom& room) {
  std::string line = ShowRoomCode(room.code) + "  ";
  if (room.stage == RoomStage::Waiting) {
    line += "waiting for a player";
  } else {
    const std::uint32_t minutes = room.playedSeconds / 60;
    const std::uint32_t seconds = room.playedSeconds % 60;
    line += "playing " + std::to_string(room.hostScore) + ":" + std::to_string(room.joinerScore) + " after " +
            std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
  }
  return line + "  " + room.name;
}

}  // namespace net
