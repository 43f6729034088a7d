// The spectator's requests and what it makes of the answers.
#include "net/watch_client.h"

#include "net/room_code.h"

namespace net {

// Turns the caller's clock and the datagrams it passes in into a spectator's next requests. Due
// chooses what to send and when to give up, Receive applies one answer, and Take joins tick
// windows into a gapless list. The steps are ordered: a cookie first, then the terms, which move
// Asking to Watching, then ticks. Failed is final, since both entry points return early in it.
WatchClient::WatchClient(std::string lobbyName, const RoomSecret& secret, std::string code, std::uint64_t nowMs)
    : lobbyName_(std::move(lobbyName)), secret_(secret), code_(std::move(code)), heardMs_(nowMs), grewMs_(nowMs) {}

WatchRoom WatchClient::Request() const {
  return WatchRoom{cookie_.value_or(LobbyCookie{}), secret_, code_, state_ == State::Asking,
                   static_cast<std::uint32_t>(ticks_.size())};
}

std::vector<std::string> WatchClient::Due(std::uint64_t nowMs) {
  if (state_ == State::Failed || Complete()) return {};
  // The subtraction is unsigned, so nowMs must not run behind heardMs_: the difference would wrap
  // and fail at once.
  if (nowMs - heardMs_ >= kGiveUpMs) {
    Fail("The lobby at " + lobbyName_ + " does not answer");
    return {};
  }
  // Answers that bring no growth still refresh heardMs_, so a stalled stream needs its own clock,
  // grewMs_.
  if (state_ == State::Watching && !ended_ && nowMs - grewMs_ >= kStalledMs) {
    Fail("The match in room " + ShowRoomCode(code_) + " has stopped: nothing new came for " +
         std::to_string(kStalledMs / 1000) + " s");
    return {};
  }
  const std::uint64_t every = notBegun_ && state_ == State::Asking ? kNotBegunMs : kResendMs;
  const bool behind = state_ == State::Watching && ticks_.size() < held_;
  // While behind, the next batch leaves as soon as the last one is fully answered; otherwise a
  // lost datagram costs one resend interval.
  if (sentMs_ && nowMs - *sentMs_ < every && !(behind && outstanding_ == 0)) return {};
  sentMs_ = nowMs;
  if (!cookie_) return {EncodeLobby(LobbyHello{})};
  WatchRoom request = Request();
  if (state_ == State::Asking) return {EncodeLobby(request)};
  std::vector<std::string> datagrams;
  for (int k = 0; k < kWindows; ++k) {
    request.fromTick = static_cast<std::uint32_t>(ticks_.size()) + static_cast<std::uint32_t>(k) * kWindowTicks;
    // Window 0 is asked for even at the live edge, because its answer is what reports new ticks or
    // the end.
    if (k > 0 && request.fromTick >= held_) break;
    if (ahead_.contains(request.fromTick)) continue;
    datagrams.push_back(EncodeLobby(request));
  }
  outstanding_ = static_cast<int>(datagrams.size());
  return datagrams;
}

void WatchClient::Receive(std::string_view bytes, std::uint64_t nowMs) {
  LobbyMessage message;
  if (state_ == State::Failed || !DecodeLobby(bytes, message)) return;
  if (const auto* given = std::get_if<CookieGiven>(&message)) {
    cookie_ = given->cookie;
    // Clearing the send time lets the next Due use the cookie without waiting out the interval.
    sentMs_.reset();
  } else if (const auto* terms = std::get_if<WatchTerms>(&message)) {
    if (terms->code != code_ || state_ != State::Asking) return;
    terms_ = *terms;
    state_ = State::Watching;
    grewMs_ = nowMs;
    sentMs_.reset();
  } else if (const auto* ticks = std::get_if<WatchTicks>(&message)) {
    if (ticks->code != code_ || state_ != State::Watching) return;
    Take(*ticks, nowMs);
  } else if (const auto* refusal = std::get_if<LobbyRefusal>(&message)) {
    if (refusal->reason == LobbyRefusalReason::StaleCookie) {
      // Only the cookie goes; state and ticks stay, so watching resumes where it was after a new
      // greeting.
      cookie_.reset();
    } else if (refusal->reason == LobbyRefusalReason::NotBegun && state_ == State::Asking) {
      notBegun_ = true;
    } else if (refusal->code == code_) {
      Fail(RefusalText(*refusal));
    }
  } else {
    return;
  }
  heardMs_ = nowMs;
}

void WatchClient::Take(const WatchTicks& answer, std::uint64_t nowMs) {
  // Counted before the age check, since a late answer also settles a request.
  if (outstanding_ > 0) --outstanding_;
  if (answer.heldTicks < held_) return;  // an answer older than the last one heard
  if (answer.heldTicks > held_) grewMs_ = nowMs;
  held_ = answer.heldTicks;
  ended_ = answer.ended;
  std::vector<TickCommands> records;
  if (!ExpandRuns(answer.runs, records) || answer.firstTick + records.size() > held_) return;
  ahead_[answer.firstTick] = std::move(records);
  // Every window that now joins the ticks held, in order.
  for (auto window = ahead_.begin(); window != ahead_.end() && window->first <= ticks_.size();) {
    // Skips the overlap: with 100 ticks held, a window of 30 from tick 90 gives have = 10 and adds
    // 20.
    const std::size_t have = ticks_.size() - window->first;
    if (window->second.size() > have) ticks_.insert(ticks_.end(), window->second.begin() + have, window->second.end());
    window = ahead_.erase(window);
  }
}

void WatchClient::Fail(std::string error) {
  error_ = std::move(error);
  state_ = State::Failed;
}

}  // namespace net
