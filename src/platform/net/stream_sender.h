// The host's stream of final ticks to the lobby for its spectators, on a socket and a thread of its
// own: the match only hands each final tick over, and never waits for the lobby.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/rollback_session.h"
#include "net/stream_feed.h"
#include "platform/net/lobby_link.h"

namespace platform {

class StreamSender : public net::ConfirmedTickSink {
 public:
  // A match over this long still has its last ticks sent; then the sender lets go.
  static constexpr int kFlushMs = 2000;

  // Null, with error, when the lobby cannot be reached or the match's terms do not fit.
  static std::unique_ptr<StreamSender> Open(const std::string& lobby, net::StreamFeed feed, std::string& error);
  // The match is over: its last ticks go out, for at most kFlushMs.
  ~StreamSender() override;
  StreamSender(const StreamSender&) = delete;
  StreamSender& operator=(const StreamSender&) = delete;

  void TickConfirmed(int tick, const TickCommands& record, std::uint64_t hash) override;
  // Why the lobby takes no stream, once it has said so; empty otherwise.
  std::string Refusal();

 private:
  StreamSender(std::unique_ptr<LobbyLink> link, net::StreamFeed feed);
  void Run();
  // Hands the ticks that came to the feed; true once the match is over.
  bool TakeTicks();

  std::unique_ptr<LobbyLink> link_;
  net::StreamFeed feed_;  // the thread's alone
  std::mutex mutex_;
  std::vector<TickCommands> fresh_;  // the match's ticks not yet handed to the feed
  bool over_ = false;
  bool stopped_ = false;  // the feed is done: nothing more is kept
  std::string refusal_;
  std::thread thread_;
};

}  // namespace platform
