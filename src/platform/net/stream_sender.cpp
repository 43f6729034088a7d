// The sender's loop: what is due goes out, and the lobby's word comes back, a poll at a time.
#include "platform/net/stream_sender.h"

namespace platform {
namespace {

// Streams the match's confirmed ticks to the lobby from a separate thread. The match leaves ticks
// in fresh_ under mutex_; Run takes them in batches into feed_, sends what is due and hands the
// lobby's replies back. The destructor raises over_ and joins, so it blocks until the flush ends.
constexpr int kPollMs = 50;

}  // namespace

std::unique_ptr<StreamSender> StreamSender::Open(const std::string& lobby, net::StreamFeed feed, std::string& error) {
  if (!feed.Fits()) {
    error = "the match's settings are too long to be shown to spectators";
    return nullptr;
  }
  std::unique_ptr<LobbyLink> link = LobbyLink::Open(lobby, error);
  if (!link) return nullptr;
  return std::unique_ptr<StreamSender>(new StreamSender(std::move(link), std::move(feed)));
}

// thread_ is declared last, so the feed, mutex and flags exist before Run touches them.
StreamSender::StreamSender(std::unique_ptr<LobbyLink> link, net::StreamFeed feed)
    : link_(std::move(link)), feed_(std::move(feed)), thread_([this] { Run(); }) {}

StreamSender::~StreamSender() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    over_ = true;
  }
  thread_.join();
}

void StreamSender::TickConfirmed(int, const TickCommands& record, std::uint64_t) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Once Run has ended nothing empties fresh_, so ticks kept after that would only pile up.
  if (!stopped_) fresh_.push_back(record);
}

std::string StreamSender::Refusal() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return refusal_;
}

bool StreamSender::TakeTicks() {
  std::vector<TickCommands> taken;
  bool over = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(fresh_);
    over = over_;
    refusal_ = feed_.Refusal();
  }
  for (const TickCommands& record : taken) feed_.Add(record);
  if (over) feed_.End();
  return over;
}

void StreamSender::Run() {
  std::optional<std::uint64_t> overMs;
  // The flush is timed from the round that first sees over_: if that is at 10000, a round may
  // still begin at 11999, but not at 12000.
  while (!feed_.Done() && (!overMs || LobbyClockMs() - *overMs < kFlushMs)) {
    if (TakeTicks() && !overMs) overMs = LobbyClockMs();
    for (const std::string& datagram : feed_.Due(LobbyClockMs())) link_->Send(datagram);
    std::string bytes;
    if (link_->Receive(bytes, kPollMs)) feed_.Receive(bytes);
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
  refusal_ = feed_.Refusal();
}

}  // namespace platform
