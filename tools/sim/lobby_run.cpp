// The lobby's part of an online run, before and beside the match itself.
#include "lobby_run.h"

#include "net/room_code.h"
#include "online_run.h"
#include "platform/net/ice_link.h"
#include "platform/net/stream_sender.h"
#include "sim_failure.h"

namespace sim {
namespace {

// Said only when something came without the match's seal: on a clean path nothing is.
void TellRefused(const platform::IceLink& link, std::ostream& err) {
  const net::SealRefusals refused = link.Refused();
  if (refused.Total() == 0) return;
  Tell(err, "dropped " + std::to_string(refused.Total()) + " datagrams without the match's seal (" +
                std::to_string(refused.forged) + " forged, " + std::to_string(refused.replayed) + " replayed, " +
                std::to_string(refused.tooOld) + " too old, " + std::to_string(refused.tooShort) + " too short)");
}

int Host(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::unique_ptr<platform::IceLink> link =
      platform::IceLink::Host(options.net.lobby, options.net.hostPort, error, options.net.publicName);
  if (!link) return Fail(err, error, kRunFailure);
  err << "code: " << net::ShowRoomCode(link->Code()) << std::endl;
  // Spectators see the match through the lobby; a match that cannot be shown is still played.
  std::unique_ptr<platform::StreamSender> stream = platform::StreamSender::Open(
      options.net.lobby,
      net::StreamFeed(link->Secret(), link->Code(), input.seed, static_cast<std::uint32_t>(input.ticks),
                      input.settingTexts),
      error);
  if (!stream) Tell(err, "spectators cannot watch this match: " + error);
  link->Show(std::move(stream));
  const int status = RunOnline(options, input, out, err, link->Spectators(), link->Progress());
  if (!link->Paired()) return status;
  Tell(err, "path: " + platform::ShowPathKind(link->Kind()));
  TellRefused(*link, err);
  return status;
}

int Join(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err) {
  std::string code;
  net::ReadRoomCode(options.net.joinAddress, code);
  std::string error;
  const std::unique_ptr<platform::IceLink> link = platform::IceLink::Join(options.net.lobby, code, error);
  if (!link) return Fail(err, error, kRunFailure);
  Tell(err, "path: " + platform::ShowPathKind(link->Kind()) + ", found " + std::to_string(link->PairMs()) +
                " ms after the lobby paired the two");
  SimOptions bridged = options;
  bridged.net.joinAddress = "127.0.0.1:" + std::to_string(link->BridgePort());
  const int status = RunOnline(bridged, input, out, err);
  Tell(err, "path at the end: " + platform::ShowPathKind(link->Kind()));
  TellRefused(*link, err);
  return status;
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
  if (options.net.hostPort != 0) return Host(options, input, out, err);
  return Join(options, input, out, err);
}

}  // namespace sim
