// The lobby step before the window's online match: a few seconds at most (the client gives up on a
// lobby that does not answer, the joiner on a path not found), then the match connects over the path
// ICE found, through its loopback bridge, as --host and --join do directly.
#include "app/lobby_room.h"

#include <vector>

#include "base/ini_document.h"
#include "base/regular_file.h"
#include "net/room_code.h"
#include "platform/net/stream_sender.h"

namespace {

constexpr std::size_t kMaxSettingsBytes = 256 * 1024;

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

bool PrepareLobbyRoom(const std::string& lobby, OnlinePlan& plan, std::shared_ptr<platform::IceLink>& keeper,
                      std::string& error) {
  const bool hosting = plan.side == net::Side::Host;
  std::string code;
  if (!hosting && !net::ReadRoomCode(plan.host, code)) {
    error = "Through a lobby, --join takes a room's code such as K7M-Q2P, not '" + plan.host + "'";
    return false;
  }
  std::shared_ptr<platform::IceLink> link = hosting ? platform::IceLink::Host(lobby, plan.port, error, plan.publicName)
                                                    : platform::IceLink::Join(lobby, code, error);
  if (!link) return false;
  plan.roomCode = net::ShowRoomCode(link->Code());
  plan.link = link;
  if (!hosting) {
    // The joiner's ENet connects to the bridge, which carries it to the host over the path.
    plan.host = "127.0.0.1";
    plan.port = link->BridgePort();
  }
  if (hosting) {
    std::string why;
    // The game's matches have no end and no settings of their own; one that cannot be shown is played.
    std::unique_ptr<platform::StreamSender> stream =
        platform::StreamSender::Open(lobby, net::StreamFeed(link->Secret(), link->Code(), plan.seed, 0, {}), why);
    plan.spectators = stream.get();
    link->Show(std::move(stream));
  }
  keeper = std::move(link);
  return true;
}
