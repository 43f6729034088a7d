// Greeting, terms, then ticks; a refusal that names a room gone ends the stream.
#include "net/stream_feed.h"

namespace net {

StreamFeed::StreamFeed(const RoomSecret& secret, std::string code, std::uint64_t seed, std::uint32_t matchTicks,
                       std::vector<std::string> settings)
    : secret_(secret), terms_{{}, secret, std::move(code), seed, matchTicks, std::move(settings)} {}

bool StreamFeed::Fits() const {
  LobbyMessage read;
  // Encodes the terms and reads them back: settings that do not come through whole mean they do
  // not fit. A blank cookie stands in until the lobby gives one.
  return DecodeLobby(Terms(), read) && std::get<StreamTerms>(read).settings == terms_.settings;
}

void StreamFeed::Add(const TickCommands& record) { words_.push_back(WordOf(record)); }

std::string StreamFeed::Terms() const {
  StreamTerms terms = terms_;
  terms.cookie = cookie_.value_or(LobbyCookie{});
  return EncodeLobby(terms);
}

std::string StreamFeed::TicksFrom(std::uint32_t firstTick, std::uint32_t& next) const {
  // Needs a cookie; Due gets here only when it has one.
  StreamTicks ticks{*cookie_, secret_, terms_.code, firstTick, false, {}};
  next = firstTick;
  while (next < words_.size()) {
    // With the runs full, a tick may still lengthen the last run, but not start another: that
    // takes the same word and a run below kMaxRunTicks.
    if (ticks.runs.size() == kMaxStreamRuns && ticks.runs.back().word != words_[next]) break;
    if (ticks.runs.size() == kMaxStreamRuns && ticks.runs.back().ticks == kMaxRunTicks) break;
    AppendTick(ticks.runs, words_[next++]);
  }
  ticks.ended = ended_ && next == words_.size();
  return EncodeLobby(ticks);
}

std::vector<std::string> StreamFeed::Due(std::uint64_t nowMs) {
  if (Done()) return {};
  // Also true when sentMs_ was cleared, which is how Receive asks for an immediate send.
  const bool timedOut = !sentMs_ || nowMs - *sentMs_ >= kBatchMs;
  if (!cookie_ || !termsHeld_) {
    if (!timedOut) return {};
    sentMs_ = nowMs;
    return {cookie_ ? Terms() : EncodeLobby(LobbyHello{})};
  }
  const std::size_t fresh = words_.size() - sentTo_;
  const bool lobbyBehind = held_ < words_.size() || (ended_ && !endHeard_);
  // With 140 ticks, 100 sent and 60 held, 40 are fresh and go from 100; once the time is out,
  // sending restarts from 60.
  if (!(fresh >= kBatchTicks || (timedOut && lobbyBehind))) return {};
  // What got no word back in time goes again, from where the lobby stands.
  std::uint32_t from = timedOut ? held_ : sentTo_;
  std::vector<std::string> datagrams;
  // Runs at least once, so the end mark goes out even when the lobby already holds every tick. The
  // first argument is copied, so from can also take the result.
  do {
    datagrams.push_back(TicksFrom(from, from));
  } while (from < words_.size() && datagrams.size() < kMaxDatagrams);
  sentTo_ = from;
  sentMs_ = nowMs;
  // False when kMaxDatagrams stopped the batch short, since the end mark was then not sent.
  endSent_ = ended_ && from == words_.size();
  return datagrams;
}

void StreamFeed::Receive(std::string_view bytes) {
  LobbyMessage message;
  if (!DecodeLobby(bytes, message)) return;
  if (const auto* given = std::get_if<CookieGiven>(&message)) {
    cookie_ = given->cookie;
    sentMs_.reset();
  } else if (const auto* held = std::get_if<StreamHeld>(&message)) {
    // A count beyond words_ would put held_ past the last tick and break the subtraction in Due.
    if (held->code != terms_.code || held->ticks > words_.size()) return;
    // Only the first answer to the terms hurries the ticks; later ones keep the batch rhythm.
    if (!termsHeld_) sentMs_.reset();
    termsHeld_ = true;
    held_ = held->ticks;
    endHeard_ = endHeard_ || (endSent_ && held_ == words_.size());
  } else if (const auto* refused = std::get_if<LobbyRefusal>(&message)) {
    if (refused->reason == LobbyRefusalReason::StaleCookie) {
      // termsHeld_ and held_ stay, so a new cookie resumes the ticks without sending the terms
      // again.
      cookie_.reset();
    } else if (refused->reason == LobbyRefusalReason::NotBegun) {
      termsHeld_ = false;  // a lobby started afresh: the terms first again
    } else if (refused->code == terms_.code) {
      refusal_ = RefusalText(*refused);
    }
  }
}

bool StreamFeed::Done() const { return !refusal_.empty() || (ended_ && endHeard_); }

}  // namespace net
