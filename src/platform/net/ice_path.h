// The path to the other player that ICE finds, through libnice: host, server-reflexive and relayed
// candidates (STUN and TURN at the lobby's relay), the connectivity checks, the best pair kept and its
// consent refreshed. Datagrams go over whichever pair libnice has selected; libnice runs on a GLib main
// context of the path's own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/datagram_path.h"
#include "net/ice_offer.h"
#include "net/lobby_message.h"

struct _NiceAgent;
struct _GMainContext;
struct _GMainLoop;

namespace platform {

enum class PathKind {
  None,     // no pair yet
  Direct,   // straight to the other player, through its router or not
  Relayed,  // through the TURN relay
};
// "direct" or "through the relay", as the window's title and the simulator say it.
std::string ShowPathKind(PathKind kind);

class IcePath : public net::DatagramPath {
 public:
  // Gathers this machine's candidates, waiting at most waitMs for the relay's. The controlling side
  // (the host) decides which pair is used. relay may be empty: host candidates only.
  static std::unique_ptr<IcePath> Gather(bool controlling, const net::RelayGiven& relay, int waitMs,
                                         std::string& error);
  ~IcePath() override;
  IcePath(const IcePath&) = delete;
  IcePath& operator=(const IcePath&) = delete;

  // This side's credentials and candidates, for the other player.
  const net::IceOffer& Offer() const { return offer_; }
  // Starts the checks against the other player's offer; false when libnice refused it.
  bool Meet(const net::IceOffer& other, std::string& error);
  // Waits at most waitMs for a pair (or for every check to fail) and says what the path is now.
  PathKind WaitForPair(int waitMs);
  PathKind Kind() const;
  // Every pair failed, or the other player stopped answering the consent checks.
  bool Failed() const;

  bool Send(std::string_view datagram) override;
  // The receiver is never called once SetReceiver has returned with another.
  void SetReceiver(Receiver receiver) override;

 private:
  IcePath() = default;
  bool Start(bool controlling, const net::RelayGiven& relay, std::string& error);
  bool WaitForGathering(int waitMs);
  void ReadOffer();

  // libnice's signals, on the path's thread.
  friend struct IceSignals;
  void Gathered();
  void Selected(PathKind kind);
  void Broke();
  void Closed();
  void Received(std::string_view datagram);

  _GMainContext* context_ = nullptr;
  _GMainLoop* loop_ = nullptr;
  _NiceAgent* agent_ = nullptr;
  unsigned stream_ = 0;
  std::thread thread_;
  net::IceOffer offer_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool gathered_ = false;
  bool failed_ = false;
  bool closed_ = false;
  PathKind kind_ = PathKind::None;

  std::mutex receiverMutex_;
  Receiver receiver_;
};

}  // namespace platform
