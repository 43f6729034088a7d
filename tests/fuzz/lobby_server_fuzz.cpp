// Fuzzes the lobby with a run of datagrams from four addresses. Each address greets first, and a
// datagram may be given its sender's real cookie and the last room code seen, so the fuzzer reaches
// rooms, joins, waits, streams, spectators and the public list, and not only the cookie check. Whatever
// comes: no crash, no answer to an unproven sender larger than what it sent, every answer well formed,
// the rooms and the spectators within their bounds, a stream only for a room.
//   per datagram: u8 sender (low 2 bits) and what to fill in (bit 2 cookie, bit 3 code), u8 ms to
//   wait (times 100), u8 length, then that many bytes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lobby/lobby_server.h"

namespace {

struct Sender {
  net::LobbyAddress address;
  net::LobbyCookie cookie{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lobby::LobbyLimits limits;
  limits.maxRooms = 16;
  limits.maxAddresses = 3;
  limits.spectators.total = 2;
  lobby::LobbyServer server(lobby::LobbyConfig{"relay.test:3478", "secret", limits}, [](const std::string&) {});
  lobby::LobbyClock now{1000, 1767222000};
  Sender senders[4] = {{{0x7F000001u, 1}}, {{0x7F000001u, 2}}, {{0x7F000002u, 1}}, {{0x0A000001u, 9}}};
  for (Sender& s : senders) {
    net::LobbyMessage given;
    if (!net::DecodeLobby(*server.Handle(s.address, net::EncodeLobby(net::LobbyHello{}), now), given)) std::abort();
    s.cookie = std::get<net::CookieGiven>(given).cookie;
  }
  std::string code = "234567";
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::uint8_t how = data[at];
    now.steadyMs += static_cast<std::uint64_t>(data[at + 1]) * 100;
    std::size_t length = data[at + 2];
    at += 3;
    if (length > size - at) length = size - at;
    std::string bytes(reinterpret_cast<const char*>(data + at), length);
    at += length;
    Sender& sender = senders[how & 3];
    if ((how & 4) && bytes.size() >= 22) bytes.replace(6, 16, std::string(sender.cookie.begin(), sender.cookie.end()));
    if ((how & 8) && bytes.size() >= 44) bytes.replace(38, 6, code);
    const bool proven = bytes.size() >= 22 && bytes.compare(6, 16, std::string(sender.cookie.begin(), sender.cookie.end())) == 0;
    const std::optional<std::string> answer = server.Handle(sender.address, bytes, now);
    if (!answer) continue;
    if (!proven && answer->size() > bytes.size()) std::abort();
    net::LobbyMessage read;
    if (!net::DecodeLobby(*answer, read)) std::abort();
    if (const auto* open = std::get_if<net::RoomOpen>(&read)) code = open->code;
    if (server.Rooms() > limits.maxRooms) std::abort();
    if (server.Spectators().Spectators() > limits.spectators.total || server.Spectators().Streams() > server.Rooms()) {
      std::abort();
    }
    // The public list holds only rooms the lobby has, a page at a time.
    if (const auto* list = std::get_if<net::RoomList>(&read); list && list->rooms.size() > server.Rooms()) std::abort();
    if (now.steadyMs % 7 == 0) server.Expire(now.steadyMs);
  }
  return 0;
}
