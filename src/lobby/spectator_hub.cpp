// The streams and the spectators' places. A host sends again what got no word back, so taking the same
// ticks twice changes nothing; a spectator asks again for what did not come.
#include "lobby/spectator_hub.h"

#include <algorithm>

#include "net/room_code.h"

namespace lobby {
namespace {

net::LobbyRefusal Refusal(net::LobbyRefusalReason reason, const std::string& code) { return {reason, code}; }

std::string SecretKey(const net::RoomSecret& secret) { return std::string(secret.begin(), secret.end()); }

}  // namespace

SpectatorHub::SpectatorHub(SpectatorLimits limits, Log log) : limits_(limits), log_(std::move(log)) {}

// Starts the stream on the first word from the host and keeps those terms. The answer names the
// ticks already held, 0 for a new stream, so a host that speaks again learns where to go on from.
net::LobbyMessage SpectatorHub::Terms(const net::StreamTerms& terms) {
  auto [found, added] = streams_.try_emplace(terms.code);
  if (added) {
    found->second.terms = net::WatchTerms{terms.code, terms.seed, terms.matchTicks, terms.settings};
    log_("room " + net::ShowRoomCode(terms.code) + ": its match is being shown");
  }
  // A second word with other terms is a host that lost track; the first ones stand.
  return net::StreamHeld{terms.code, found->second.ticks};
}

// Terms must have come first, or the host is told NotBegun. The count in the answer is taken after
// Append, so it shows what was really kept: ticks 100 to 149 sent to a stream holding 90 are
// dropped, and the answer still says 90.
net::LobbyMessage SpectatorHub::Ticks(const net::StreamTicks& ticks) {
  const auto found = streams_.find(ticks.code);
  if (found == streams_.end()) return Refusal(net::LobbyRefusalReason::NotBegun, ticks.code);
  Append(ticks.code, found->second, ticks);
  return net::StreamHeld{ticks.code, found->second.ticks};
}

// A packet may overlap what is held. With 100 ticks held, a run of 30 from tick 90 has its first
// 10 skipped and the rest appended, leaving 120.
void SpectatorHub::Append(const std::string& code, Stream& stream, const net::StreamTicks& ticks) {
  // Ticks past a gap wait for the host to send the gap; ticks already held are skipped.
  if (ticks.firstTick > stream.ticks || stream.ended) return;
  std::uint32_t tick = ticks.firstTick;
  for (const net::TickRun& run : ticks.runs) {
    for (int i = 0; i < run.ticks; ++i, ++tick) {
      if (tick < stream.ticks) continue;
      // Checked before each tick, so what fitted before the limit stays. Once runsInAll is reached
      // even a tick that would only lengthen the last run is turned down. fullTold keeps the log
      // to one line a stream.
      if (stream.ticks >= limits_.ticksPerStream || runsHeld_ >= limits_.runsInAll) {
        if (!stream.fullTold) log_("room " + net::ShowRoomCode(code) + ": its stream is full and grows no more");
        stream.fullTold = true;
        return;
      }
      // A repeated word adds no run, only a tick, since a run's length follows from where the next
      // one starts. Three ticks of A, two more of A and one of B are stored as A from 0 and B from
      // 5, with 6 ticks in all.
      if (stream.runs.empty() || stream.runs.back().word != run.word) {
        stream.runs.push_back(StoredRun{stream.ticks, run.word});
        ++runsHeld_;
      }
      ++stream.ticks;
    }
  }
  // Here tick is one past the packet's last, so an end counts only when the packet reaches the end
  // of what is held. A packet without runs whose firstTick equals the count can end the stream
  // too.
  if (ticks.ended && tick == stream.ticks) {
    stream.ended = true;
    log_("room " + net::ShowRoomCode(code) + ": its match ended after " + std::to_string(stream.ticks) + " ticks");
  }
}

net::LobbyMessage SpectatorHub::Watch(std::uint32_t ip, const net::WatchRoom& request, bool roomOpen,
                                      std::uint64_t nowMs) {
  const auto found = streams_.find(request.code);
  if (found == streams_.end()) {
    return Refusal(roomOpen ? net::LobbyRefusalReason::NotBegun : net::LobbyRefusalReason::NoRoom, request.code);
  }
  // Comes after the stream is found, so asking about a room without one takes no place. Each
  // request that gets this far, for terms or ticks, also keeps the place alive.
  if (const std::optional<net::LobbyRefusal> refused =
          Seat(SecretKey(request.secret), ip, request.code, found->second, nowMs)) {
    return *refused;
  }
  if (request.terms) return found->second.terms;
  return TicksFrom(request.code, found->second, request.fromTick);
}

std::optional<net::LobbyRefusal> SpectatorHub::Seat(const std::string& secret, std::uint32_t ip,
                                                    const std::string& code, Stream& stream, std::uint64_t nowMs) {
  const auto place = spectators_.find(secret);
  if (place != spectators_.end() && place->second.code == code && place->second.ip == ip) {
    place->second.heardMs = nowMs;
    return std::nullopt;
  }
  // Given up before the limits are looked at, so the spectator isn't counted against itself. A
  // move that is then refused leaves it with no place at all.
  if (place != spectators_.end()) Unseat(place);  // it watches another room now
  const std::string shown = net::ShowRoomCode(code);
  if (spectators_.size() >= limits_.total) {
    log_("refused a spectator of room " + shown + ": the lobby has " + std::to_string(spectators_.size()) +
         " spectators");
    return Refusal(net::LobbyRefusalReason::WatchersFull, code);
  }
  if (stream.spectators >= limits_.perRoom) {
    log_("refused a spectator of room " + shown + ": it has " + std::to_string(stream.spectators) + " spectators");
    return Refusal(net::LobbyRefusalReason::RoomWatched, code);
  }
  // An address seen for the first time starts at 0 here. The counts go up only once every limit
  // has passed, and Unseat takes them down again.
  std::size_t& fromIp = placesByIp_[ip];
  if (fromIp >= limits_.perAddress) return Refusal(net::LobbyRefusalReason::TooManyRequests, code);
  ++fromIp;
  ++stream.spectators;
  spectators_.emplace(secret, Spectator{code, ip, nowMs});
  return std::nullopt;
}

// Undoes the counts Seat made. The entry is erased last because its code and ip are read first,
// and the iterator is dead afterwards.
void SpectatorHub::Unseat(std::unordered_map<std::string, Spectator>::iterator place) {
  const auto stream = streams_.find(place->second.code);
  if (stream != streams_.end()) --stream->second.spectators;
  const auto fromIp = placesByIp_.find(place->second.ip);
  if (fromIp != placesByIp_.end() && --fromIp->second == 0) placesByIp_.erase(fromIp);
  spectators_.erase(place);
}

net::WatchTicks SpectatorHub::TicksFrom(const std::string& code, const Stream& stream, std::uint32_t fromTick) const {
  net::WatchTicks answer{code, fromTick, stream.ticks, stream.ended, {}};
  // Nothing new yet: the answer still carries the tick count and whether the match ended. Past
  // this line the stream has at least one run.
  if (fromTick >= stream.ticks) return answer;
  // The run that holds fromTick: the last one starting at or before it.
  auto run = std::upper_bound(stream.runs.begin(), stream.runs.end(), fromTick,
                              [](std::uint32_t tick, const StoredRun& r) { return tick < r.firstTick; });
  // Never steps before the beginning, because the first run starts at tick 0. With runs from 0, 5
  // and 9, fromTick 7 finds the one from 9 and steps back to the one from 5.
  --run;
  std::uint32_t tick = fromTick;
  while (tick < stream.ticks && answer.runs.size() < net::kMaxStreamRuns) {
    const std::uint32_t runEnd = std::next(run) == stream.runs.end() ? stream.ticks : std::next(run)->firstTick;
    // A run longer than kMaxRunTicks goes out in pieces with the same word, and run moves on only
    // when its last piece is sent.
    const std::uint32_t ticks = std::min<std::uint32_t>(runEnd - tick, net::kMaxRunTicks);
    answer.runs.push_back(net::TickRun{run->word, static_cast<int>(ticks)});
    tick += ticks;
    if (tick == runEnd) ++run;
  }
  return answer;
}

// Points into the stored stream, so it holds only until Forget drops that room; null when there is
// no stream.
const net::WatchTerms* SpectatorHub::TermsOf(const std::string& code) const {
  const auto found = streams_.find(code);
  return found == streams_.end() ? nullptr : &found->second.terms;
}

std::optional<net::WatchTicks> SpectatorHub::TicksOf(const std::string& code, std::uint32_t fromTick) const {
  const auto found = streams_.find(code);
  if (found == streams_.end()) return std::nullopt;
  return TicksFrom(code, found->second, fromTick);
}

void SpectatorHub::Forget(const std::string& code) {
  const auto stream = streams_.find(code);
  if (stream == streams_.end()) return;
  // Gives the runs back to the total shared by all streams, which must happen while the stream
  // still exists.
  runsHeld_ -= stream->second.runs.size();
  streams_.erase(stream);
  for (auto it = spectators_.begin(); it != spectators_.end();) {
    // Taken before Unseat, which erases the entry it points to; the other iterators of the map
    // stay good.
    auto next = std::next(it);
    if (it->second.code == code) Unseat(it);
    it = next;
  }
}

void SpectatorHub::Expire(std::uint64_t nowMs) {
  for (auto it = spectators_.begin(); it != spectators_.end();) {
    auto next = std::next(it);
    // The difference is unsigned, so nowMs must not be earlier than a heardMs already stored.
    if (nowMs - it->second.heardMs >= kSpectatorSilentMs) Unseat(it);
    it = next;
  }
}

}  // namespace lobby
