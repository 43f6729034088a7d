// A stranger at a running lobby: garbage, forged cookies, a flood of rooms, of guessed codes and of
// pages of the public list, from its own address. Fails (status 1, saying why) when the lobby answers anyone unproven with more bytes
// than it was sent, answers what it should not, or lets a flood through unlimited.
//   lobby_stranger FROM_IP LOBBY_IP LOBBY_PORT
#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "net/lobby_message.h"
#include "platform/net/udp_socket.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "lobby_stranger: %s\n", what.c_str());
  ++failures;
}

struct Stranger {
  std::unique_ptr<platform::UdpSocket> socket;
  net::LobbyAddress lobby;

  // The answer to bytes, if one comes within waitMs.
  std::optional<std::string> Ask(const std::string& bytes, int waitMs = 300) {
    socket->SendTo(lobby, bytes);
    net::LobbyAddress from;
    std::string answer;
    if (!socket->Receive(from, answer, waitMs)) return std::nullopt;
    return answer;
  }
  std::optional<net::LobbyMessage> AskMessage(const net::LobbyMessage& request) {
    const std::optional<std::string> answer = Ask(net::EncodeLobby(request));
    net::LobbyMessage read;
    if (!answer || !net::DecodeLobby(*answer, read)) return std::nullopt;
    return read;
  }
  std::optional<net::LobbyRefusalReason> Refused(const net::LobbyMessage& request) {
    const std::optional<net::LobbyMessage> answer = AskMessage(request);
    if (!answer || !std::holds_alternative<net::LobbyRefusal>(*answer)) return std::nullopt;
    return std::get<net::LobbyRefusal>(*answer).reason;
  }
};

double SecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

std::uint32_t Ip(const char* text) {
  in_addr address{};
  inet_pton(AF_INET, text, &address);
  return ntohl(address.s_addr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lobby_stranger FROM_IP LOBBY_IP LOBBY_PORT\n");
    return 2;
  }
  std::string error;
  Stranger stranger{platform::UdpSocket::Bind(Ip(argv[1]), 0, error),
                    {Ip(argv[2]), static_cast<std::uint16_t>(std::stoi(argv[3]))}};
  if (!stranger.socket) {
    std::fprintf(stderr, "lobby_stranger: %s\n", error.c_str());
    return 2;
  }

  // Garbage of every size, and a hello's header with trash after it: silence, or never more bytes.
  std::mt19937 random(7);
  int answered = 0;
  for (int i = 0; i < 200; ++i) {
    std::string bytes(random() % 1400, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    if (i % 2 == 0 && bytes.size() >= 6) bytes.replace(0, 6, std::string("GBLY\x01", 5) + static_cast<char>(i % 12));
    // Garbage is owed nothing, so a short wait: an answer late for one is still caught by the next.
    const std::optional<std::string> answer = stranger.Ask(bytes, 20);
    if (answer) ++answered;
    Check(!answer || answer->size() <= bytes.size(), "an answer of " + std::to_string(answer ? answer->size() : 0) +
                                                         " bytes to " + std::to_string(bytes.size()) + " unproven bytes");
  }
  Check(answered == 0, std::to_string(answered) + " answers to garbage");

  // A forged cookie: refused, in no more bytes than the request, and no room made.
  const net::LobbyCookie forged{};
  const std::string forgedRequest = net::EncodeLobby(net::CreateRoom{forged, {}, std::string(400, 'x')});
  const std::optional<std::string> forgedAnswer = stranger.Ask(forgedRequest);
  Check(forgedAnswer && forgedAnswer->size() <= forgedRequest.size(), "a forged cookie's answer is not a small refusal");

  const std::optional<net::LobbyMessage> given = stranger.AskMessage(net::LobbyHello{});
  Check(given && std::holds_alternative<net::CookieGiven>(*given), "no cookie for a hello");
  if (!given || !std::holds_alternative<net::CookieGiven>(*given)) return 1;
  const net::LobbyCookie cookie = std::get<net::CookieGiven>(*given).cookie;

  // A flood of guessed codes: past a burst of 10, one try each 3 s (however slow this machine is).
  int guessedNoRoom = 0;
  int guessedLimited = 0;
  const auto guessingFrom = std::chrono::steady_clock::now();
  for (int i = 0; i < 40; ++i) {
    const auto reason = stranger.Refused(net::JoinRoom{cookie, {}, "ZZZZZ" + std::string(1, "23456789"[i % 8]), ""});
    guessedNoRoom += reason == net::LobbyRefusalReason::NoRoom;
    guessedLimited += reason == net::LobbyRefusalReason::TooManyRequests;
  }
  const int guessesLetThrough = 10 + static_cast<int>(SecondsSince(guessingFrom) / 3) + 1;
  Check(guessedNoRoom + guessedLimited == 40 && guessedNoRoom <= guessesLetThrough,
        "guessing: " + std::to_string(guessedNoRoom) + " told no room, " + std::to_string(guessedLimited) + " limited");

  // A flood of rooms: 5 at once, then one each 10 s, 8 at most.
  int opened = 0;
  int roomsLimited = 0;
  std::random_device fresh;  // secrets of its own each run, as a real host's are
  std::optional<std::pair<net::RoomSecret, std::string>> firstRoom;
  const auto openingFrom = std::chrono::steady_clock::now();
  for (int i = 0; i < 40; ++i) {
    net::RoomSecret secret;
    for (std::uint8_t& b : secret) b = static_cast<std::uint8_t>(fresh());
    const std::optional<net::LobbyMessage> answer = stranger.AskMessage(net::CreateRoom{cookie, secret, "flood"});
    if (answer && std::holds_alternative<net::RoomOpen>(*answer) && !firstRoom) {
      firstRoom.emplace(secret, std::get<net::RoomOpen>(*answer).code);
    }
    opened += answer && std::holds_alternative<net::RoomOpen>(*answer);
    roomsLimited += answer && std::holds_alternative<net::LobbyRefusal>(*answer);
  }
  const int roomsLetThrough = 5 + static_cast<int>(SecondsSince(openingFrom) / 10) + 1;
  Check(opened >= 1 && opened <= std::min(roomsLetThrough, 8) && opened + roomsLimited == 40,
        "flooding rooms: " + std::to_string(opened) + " opened, " + std::to_string(roomsLimited) + " refused");

  // The public list: a name the list could not show is not read at all; a forged cookie gets a small
  // refusal; a flood of pages is let through 10 at once, then one each 0.5 s, each page one datagram.
  if (firstRoom) {
    std::string dirty = net::EncodeLobby(net::ReportRoom{cookie, firstRoom->first, {firstRoom->second, "plain"}});
    dirty[dirty.find("plain")] = '\x1b';
    Check(!stranger.Ask(dirty), "a report whose name holds a control was answered");
    stranger.AskMessage(net::ReportRoom{cookie, firstRoom->first, {firstRoom->second, "Stranger's room"}});
  }
  const std::string forgedList = net::EncodeLobby(net::ListRooms{forged, 0});
  const std::optional<std::string> forgedListAnswer = stranger.Ask(forgedList);
  Check(!forgedListAnswer || forgedListAnswer->size() <= forgedList.size(), "a forged cookie's list is not small");
  int pages = 0;
  int pagesLimited = 0;
  std::size_t listed = 0;
  const auto listingFrom = std::chrono::steady_clock::now();
  for (int i = 0; i < 40; ++i) {
    const std::optional<std::string> answer = stranger.Ask(net::EncodeLobby(net::ListRooms{cookie, 0}));
    net::LobbyMessage read;
    if (!answer || !net::DecodeLobby(*answer, read)) continue;
    Check(answer->size() <= net::kMaxLobbyDatagram, "a page of " + std::to_string(answer->size()) + " bytes");
    if (const auto* list = std::get_if<net::RoomList>(&read)) {
      ++pages;
      listed = list->rooms.size();
    }
    pagesLimited += std::holds_alternative<net::LobbyRefusal>(read);
  }
  const int pagesLetThrough = 10 + static_cast<int>(SecondsSince(listingFrom) * 2) + 1;
  Check(pages + pagesLimited == 40 && pages <= pagesLetThrough,
        "listing: " + std::to_string(pages) + " pages, " + std::to_string(pagesLimited) + " limited");
  Check(listed == (firstRoom ? 1u : 0u), "the list holds " + std::to_string(listed) + " rooms");

  std::printf("lobby_stranger: garbage unanswered, forged cookie refused small, %d of 40 guesses limited, "
              "%d of 40 rooms opened, %d of 40 pages of the list limited\n", guessedLimited, opened, pagesLimited);
  return failures == 0 ? 0 : 1;
}
