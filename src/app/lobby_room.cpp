// The lobby step before the window's online match: a few seconds at most (the client gives up on a
// lobby that does not answer), then the match connects directly, as --host and --join do.
#include "app/lobby_room.h"

#include <arpa/inet.h>

#include <vector>

#include "base/ini_document.h"
#include "base/regular_file.h"
#include "net/room_code.h"

namespace {

constexpr std::size_t kMaxSettingsBytes = 256 * 1024;

std::string ShowIp(std::uint32_t ip) {
  in_addr address{htonl(ip)};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address, text, sizeof text);
  return text;
}

}  // namespace

std::string ConfiguredLobby(const std::string& settingsPath) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  IniDocument document;
  if (settingsPath.empty() || !ReadRegularFile(settingsPath, kMaxSettingsBytes, bytes, error) ||
      !IniDocument::Parse(std::string(bytes.begin(), bytes.end()), document, error)) {
    return "";
  }
  const IniSection* online = document.Find("online");
  if (!online) return "";
  for (const IniEntry& entry : online->entries) {
    if (entry.name == "lobby") return entry.value;
  }
  return "";
}

bool PrepareLobbyRoom(const std::string& lobby, OnlinePlan& plan, std::unique_ptr<platform::RoomKeeper>& keeper,
                      std::string& error) {
  std::unique_ptr<platform::LobbyLink> link = platform::LobbyLink::Open(lobby, error);
  if (!link) {
    error = "The lobby at " + lobby + " cannot be reached: " + error;
    return false;
  }
  net::RoomSecret secret;
  if (!net::DrawRoomSecret(secret)) {
    error = "The system's random source gave nothing for the lobby";
    return false;
  }
  const bool hosting = plan.side == net::Side::Host;
  const std::uint64_t nowMs = platform::LobbyClockMs();
  std::string code;
  if (!hosting && !net::ReadRoomCode(plan.host, code)) {
    error = "Through a lobby, --join takes a room's code such as K7M-Q2P, not '" + plan.host + "'";
    return false;
  }
  net::LobbyClient client = hosting ? net::LobbyClient::ToHost(lobby, secret, net::DirectBlob(plan.port), nowMs)
                                    : net::LobbyClient::ToJoin(lobby, secret, code, "", nowMs);
  if (hosting && !plan.publicName.empty()) client.MakePublic(plan.publicName);
  link->Settle(client);
  if (client.GetState() == net::LobbyClient::State::Failed) {
    error = client.Error();
    return false;
  }
  plan.roomCode = net::ShowRoomCode(client.Code());
  if (hosting) {
    keeper = std::make_unique<platform::RoomKeeper>(std::move(link), std::move(client));
    return true;
  }
  if (!net::ReadDirectBlob(client.Peer().peerBlob, plan.port)) {
    error = "The host of room " + plan.roomCode + " gave no port to play at";
    return false;
  }
  plan.host = ShowIp(client.Peer().peer.ip);
  return true;
}
