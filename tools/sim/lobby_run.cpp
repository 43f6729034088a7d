// The lobby's part of an online run, before and beside the match itself.
#include "lobby_run.h"

#include <arpa/inet.h>

#include "net/room_code.h"
#include "online_run.h"
#include "platform/net/lobby_link.h"
#include "sim_failure.h"

namespace sim {
namespace {

std::string ShowIp(std::uint32_t ip) {
  in_addr address{htonl(ip)};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

int Host(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err,
         std::unique_ptr<platform::LobbyLink> link, const net::RoomSecret& secret) {
  net::LobbyClient client = net::LobbyClient::ToHost(options.net.lobby, secret, net::DirectBlob(options.net.hostPort),
                                                     platform::LobbyClockMs());
  if (!options.net.publicName.empty()) client.MakePublic(options.net.publicName);
  link->Settle(client);
  if (client.GetState() == net::LobbyClient::State::Failed) return Fail(err, client.Error(), kRunFailure);
  err << "code: " << net::ShowRoomCode(client.Code()) << std::endl;
  platform::RoomKeeper keeper(std::move(link), std::move(client));
  return RunOnline(options, input, out, err, &keeper.Progress());
}

int Join(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err,
         std::unique_ptr<platform::LobbyLink> link, const net::RoomSecret& secret) {
  std::string code;
  net::ReadRoomCode(options.net.joinAddress, code);
  net::LobbyClient client = net::LobbyClient::ToJoin(options.net.lobby, secret, code, "", platform::LobbyClockMs());
  link->Settle(client);
  if (client.GetState() == net::LobbyClient::State::Failed) return Fail(err, client.Error(), kRunFailure);
  std::uint16_t port = 0;
  if (!net::ReadDirectBlob(client.Peer().peerBlob, port)) {
    return Fail(err, "the host of room " + net::ShowRoomCode(code) + " gave no port to play at", kRunFailure);
  }
  SimOptions direct = options;
  direct.net.joinAddress = ShowIp(client.Peer().peer.ip) + ":" + std::to_string(port);
  return RunOnline(direct, input, out, err);
}

}  // namespace

int ListPublicRooms(const SimOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::unique_ptr<platform::LobbyLink> link = platform::LobbyLink::Open(options.net.lobby, error);
  if (!link) return Fail(err, "the lobby at " + options.net.lobby + ": " + error, kRunFailure);
  net::RoomListQuery query(options.net.lobby, platform::LobbyClockMs());
  link->Settle(query);
  if (!query.Error().empty()) return Fail(err, query.Error(), kRunFailure);
  if (query.Rooms().empty()) out << "no public rooms\n";
  for (const net::PublicRoom& room : query.Rooms()) out << net::ShowPublicRoom(room) << "\n";
  return 0;
}

int RunOnlineByLobby(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err) {
  std::string error;
  std::unique_ptr<platform::LobbyLink> link = platform::LobbyLink::Open(options.net.lobby, error);
  if (!link) return Fail(err, "the lobby at " + options.net.lobby + ": " + error, kRunFailure);
  net::RoomSecret secret;
  if (!net::DrawRoomSecret(secret)) return Fail(err, "the system's random source gave nothing", kRunFailure);
  if (options.net.hostPort != 0) return Host(options, input, out, err, std::move(link), secret);
  return Join(options, input, out, err, std::move(link), secret);
}

}  // namespace sim
