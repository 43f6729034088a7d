// A match met through the lobby, over the path ICE finds: the relay's credentials asked for, this
// machine's candidates gathered and handed over with the room, the checks run once the other player's
// offer comes, and the loopback bridge the local ENet host talks to. The window and the simulator
// both meet this way.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/datagram_path.h"
#include "net/lobby_message.h"
#include "net/sealed_path.h"
#include "net/side_input.h"
#include "platform/net/ice_path.h"
#include "platform/net/lobby_link.h"
#include "platform/net/loopback_bridge.h"

namespace platform {

// The path the bridge carries ENet's datagrams over: ICE's pair, every datagram sealed with the match's
// key, so nobody on the way can put keys in or end the match.
std::unique_ptr<net::SealedPath> MatchPath(std::unique_ptr<IcePath> ice, const net::MatchKey& key, net::Side side);

class IceLink {
 public:
  // The longest the joiner waits for a pair before it gives up.
  static constexpr int kPairWaitMs = 15000;

  // The host opens a room, keeps it and, once a joiner comes, checks the pair and bridges it to the ENet
  // host that listens on enetPort; with a publicName the room is listed at the lobby under it. error is
  // in a player's words.
  static std::unique_ptr<IceLink> Host(const std::string& lobby, std::uint16_t enetPort, std::string& error,
                                       const std::string& publicName = {});
  // The joiner takes the room of code (six characters) and waits for the pair; ENet then connects to
  // 127.0.0.1:BridgePort().
  static std::unique_ptr<IceLink> Join(const std::string& lobby, const std::string& code, std::string& error);
  ~IceLink();
  IceLink(const IceLink&) = delete;
  IceLink& operator=(const IceLink&) = delete;

  const std::string& Code() const { return code_; }
  // The host's joiner has come.
  bool Paired() const { return paired_; }
  std::uint16_t BridgePort() const { return bridge_ ? bridge_->Port() : 0; }
  PathKind Kind() const { return ice_->Kind(); }
  // The datagrams that came without the match's seal, or with one already seen, and were dropped.
  net::SealRefusals Refused() const { return path_ ? path_->Refused() : net::SealRefusals{}; }
  // From the lobby's pairing to the pair ICE chose, on the joiner's side.
  std::uint64_t PairMs() const { return pairMs_; }
  // The host's room's secret, which its stream to the spectators shows the lobby.
  const net::RoomSecret& Secret() const { return secret_; }
  // The host's stream to the spectators, kept and ended with the room; null: nobody can watch.
  void Show(std::unique_ptr<net::ConfirmedTickSink> stream) { keeper_->Show(std::move(stream)); }
  net::ConfirmedTickSink* Spectators() const { return keeper_ ? keeper_->Spectators() : nullptr; }
  // The match's score and time, for a public room's listing.
  net::MatchProgress* Progress() { return keeper_ ? &keeper_->Progress() : nullptr; }

 private:
  IceLink() = default;
  // Asks for the relay, then gathers and hands the offer over; false with error when it cannot.
  bool Offer(LobbyLink& link, net::LobbyClient& client, bool controlling, std::string& error);
  // The other player's offer came: the checks start and the bridge opens.
  bool Meet(const net::Paired& paired, std::uint16_t enetPort, std::string& error);

  std::string code_;
  net::RoomSecret secret_{};
  std::unique_ptr<IcePath> gathered_;  // until the match's path is made from it
  IcePath* ice_ = nullptr;
  net::Side side_ = net::Side::Host;
  std::unique_ptr<net::SealedPath> path_;
  std::unique_ptr<LoopbackBridge> bridge_;
  std::unique_ptr<RoomKeeper> keeper_;  // the host's room; ends first, so no pairing is under way
  std::atomic<bool> paired_{false};
  std::uint64_t pairMs_ = 0;
};

}  // namespace platform
