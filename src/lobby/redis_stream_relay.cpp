// A stream in Redis is a hash under "stream:CODE" (its terms as a spectator gets them, the ticks held,
// whether it ended) and its runs under "stream-runs:CODE", each the run's first tick and its word, 4 bytes
// each, little-endian. The sorted set "streams" scores each stream by the moment it expires, and the hash
// "stream-counts" holds each one's runs and ("*") all of theirs, so the bound on all the streams' runs holds
// across the lobbies and a stream gone by expiry gives its runs back.
#include "lobby/redis_stream_relay.h"

#include <hiredis.h>

#include <limits>

#include "lobby/redis_reply.h"
#include "net/room_code.h"
#include "net/stream_ticks.h"

namespace lobby {
namespace {

constexpr std::size_t kRunBytes = 8;

constexpr const char* kPrelude = R"lua(
local p, kept, code = ARGV[1], tonumber(ARGV[2]), ARGV[3]
local clock = redis.call('TIME')
local now = tonumber(clock[1]) * 1000 + math.floor(tonumber(clock[2]) / 1000)
local stream, runsKey = p .. 'stream:' .. code, p .. 'stream-runs:' .. code
local streams, counts = p .. 'streams', p .. 'stream-counts'
)lua";

// ARGV[4] the terms (empty once written), [5] the first tick, [6] the ticks, [7] '1' when they end the
// match, [8] their runs, [9] the ticks a stream may hold, [10] the runs all streams may hold.
constexpr const char* kPut = R"lua(
local function keep()
  local untilMs = now + kept
  redis.call('PEXPIREAT', stream, untilMs)
  redis.call('PEXPIREAT', runsKey, untilMs)
  redis.call('ZADD', streams, untilMs, code)
  local last = redis.call('ZRANGE', streams, -1, -1, 'WITHSCORES')
  redis.call('PEXPIREAT', streams, last[2])
  redis.call('PEXPIREAT', counts, last[2])
end
-- Streams gone by expiry give their runs back.
for _, gone in ipairs(redis.call('ZRANGEBYSCORE', streams, '-inf', now, 'LIMIT', 0, 64)) do
  redis.call('HINCRBY', counts, '*', -tonumber(redis.call('HGET', counts, gone) or '0'))
  redis.call('HDEL', counts, gone)
  redis.call('ZREM', streams, gone)
end
if redis.call('EXISTS', stream) == 0 then
  if ARGV[4] == '' then return {'no-terms'} end
  redis.call('HSET', stream, 'terms', ARGV[4], 'held', 0, 'ended', 0)
end
local held = tonumber(redis.call('HGET', stream, 'held'))
local first, ticks = tonumber(ARGV[5]), tonumber(ARGV[6])
if redis.call('HGET', stream, 'ended') == '1' or first ~= held then
  keep()
  return {'done', tostring(held), redis.call('HGET', stream, 'ended')}
end
-- A run that goes on from the last one held is not a new run.
local runs = ARGV[8]
if #runs >= 8 and redis.call('GETRANGE', runsKey, -4, -1) == string.sub(runs, 5, 8) then runs = string.sub(runs, 9) end
local added = #runs / 8
if first + ticks > tonumber(ARGV[9]) or
   tonumber(redis.call('HGET', counts, '*') or '0') + added > tonumber(ARGV[10]) then
  keep()
  return {'full', tostring(held), '0'}
end
if added > 0 then
  redis.call('APPEND', runsKey, runs)
  redis.call('HINCRBY', counts, code, added)
  redis.call('HINCRBY', counts, '*', added)
end
redis.call('HSET', stream, 'held', first + ticks, 'ended', ARGV[7])
keep()
return {'done', tostring(first + ticks), ARGV[7]}
)lua";

// ARGV[4] '1' for the terms too, [5] the first byte of the runs wanted, [6] how many at most.
constexpr const char* kFetch = R"lua(
if redis.call('EXISTS', stream) == 0 then return {'no-stream'} end
local held = redis.call('HMGET', stream, 'held', 'ended')
local from = tonumber(ARGV[5])
local runs = redis.call('GETRANGE', runsKey, from, from + tonumber(ARGV[6]) - 1)
local terms = ''
if ARGV[4] == '1' then terms = redis.call('HGET', stream, 'terms') end
return {'done', terms, held[1], held[2], runs, tostring(redis.call('STRLEN', runsKey))}
)lua";

// A script's reply's first element, its status; an error's text, or what else came.
std::string Status(const redisReply* reply) {
  if (reply->type == REDIS_REPLY_ERROR) return ReplyText(reply);
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) return "a reply of another shape";
  return ReplyText(reply->element[0]);
}

void PutWord(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The runs from firstTick on as Redis keeps them: a run where the word changes.
std::string RunBytes(const net::WatchTicks& ticks) {
  std::string bytes;
  std::uint32_t tick = ticks.firstTick;
  for (std::size_t i = 0; i < ticks.runs.size(); tick += static_cast<std::uint32_t>(ticks.runs[i++].ticks)) {
    if (i > 0 && ticks.runs[i - 1].word == ticks.runs[i].word) continue;
    PutWord(bytes, tick);
    PutWord(bytes, ticks.runs[i].word);
  }
  return bytes;
}

}  // namespace

RedisStreamRelay::RedisStreamRelay(RedisConnection& connection, const RedisStoreSettings& settings,
                                   SpectatorLimits limits, Log log)
    : connection_(connection),
      settings_(settings),
      limits_(limits),
      log_(std::move(log)),
      put_(std::string(kPrelude) + kPut),
      fetch_(std::string(kPrelude) + kFetch) {}

std::vector<std::string> RedisStreamRelay::Arguments(const std::string& code, std::vector<std::string> more) const {
  std::vector<std::string> arguments{settings_.keyPrefix, std::to_string(settings_.hostSilentMs + settings_.roomKeptMs),
                                     code};
  arguments.insert(arguments.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return arguments;
}

void RedisStreamRelay::Put(const SpectatorHub& hub, const std::string& code, std::uint64_t nowMs) {
  if (!hub.TermsOf(code)) return;
  copies_.erase(code);  // its host streams here now
  Hosted& hosted = hosted_[code];
  hosted.heardMs = nowMs;
  for (int slice = 0; slice < kMostSlices && PutSlice(hub, code, hosted, nowMs); ++slice) {
  }
}

bool RedisStreamRelay::PutSlice(const SpectatorHub& hub, const std::string& code, Hosted& hosted,
                                std::uint64_t nowMs) {
  if (hosted.full) return false;
  const net::WatchTicks ticks = *hub.TicksOf(code, hosted.relayed);
  const auto count = static_cast<std::uint32_t>(net::TicksIn(ticks.runs));
  const bool ending = ticks.ended && !hosted.endedWritten && ticks.firstTick + count == ticks.heldTicks;
  if (hosted.termsWritten && count == 0 && !ending) return false;
  const std::string terms = hosted.termsWritten ? std::string() : net::EncodeLobby(*hub.TermsOf(code));
  const RedisReplyPtr reply = put_.Run(
      connection_,
      Arguments(code, {terms, std::to_string(ticks.firstTick), std::to_string(count), ending ? "1" : "0",
                       RunBytes(ticks), std::to_string(limits_.ticksPerStream), std::to_string(limits_.runsInAll)}),
      nowMs);
  if (!reply) return false;
  const std::string status = Status(reply.get());
  if (status == "no-terms") {
    // Redis has lost the stream (restarted without its data): it is written again from the start.
    hosted = Hosted{0, false, false, false, nowMs};
    return true;
  }
  std::uint32_t held = 0;
  if ((status != "done" && status != "full") || reply->elements != 3 || !ReplyNumber(reply->element[1], held)) {
    Misread(status);
    return false;
  }
  misreadSaid_.clear();
  hosted.termsWritten = true;
  hosted.relayed = held;
  hosted.endedWritten = ReplyText(reply->element[2]) == "1";
  if (status == "full") {
    log_("room " + net::ShowRoomCode(code) + ": its stream is full in " + connection_.Name() +
         " and reaches the other lobbies no further");
    hosted.full = true;
  }
  return status == "done";
}

bool RedisStreamRelay::Bring(SpectatorHub& hub, const net::WatchRoom& request, std::uint64_t nowMs) {
  const std::string& code = request.code;
  if (hosted_.contains(code)) return true;
  auto copy = copies_.find(code);
  std::optional<net::WatchTicks> edge = hub.TicksOf(code, std::numeric_limits<std::uint32_t>::max());
  if (copy != copies_.end() && !edge) {
    copies_.erase(copy);  // the hub let it go: read afresh
    copy = copies_.end();
  }
  if (copy != copies_.end()) {
    copy->second.askedMs = nowMs;
    if (edge->ended || copy->second.full || nowMs - copy->second.refreshedMs < kRefreshMs) return true;
  }
  if (Refresh(hub, code, nowMs)) return true;
  // Redis is out of reach: what the copy holds is still there to be followed, up to its edge.
  edge = hub.TicksOf(code, std::numeric_limits<std::uint32_t>::max());
  return edge && (request.terms || edge->ended || request.fromTick < edge->heldTicks);
}

bool RedisStreamRelay::Refresh(SpectatorHub& hub, const std::string& code, std::uint64_t nowMs) {
  for (int slice = 0; slice < kMostSlices; ++slice) {
    auto copy = copies_.find(code);
    const bool first = copy == copies_.end();
    const RedisReplyPtr reply = fetch_.Run(
        connection_,
        Arguments(code, {first ? "1" : "0", std::to_string(first ? 0 : copy->second.bytesRead),
                         std::to_string(kSliceBytes)}),
        nowMs);
    if (!reply) return false;
    const std::string status = Status(reply.get());
    if (status == "no-stream") return true;  // not begun, or gone: the hub says which it has
    Read read;
    if (status != "done" || reply->elements != 6 || !ReplyNumber(reply->element[2], read.held) ||
        !ReplyNumber(reply->element[5], read.length)) {
      Misread(status);
      return true;
    }
    read.terms = ReplyText(reply->element[1]);
    read.ended = ReplyText(reply->element[3]) == "1";
    read.runs = ReplyText(reply->element[4]);
    if (first) {
      net::LobbyMessage terms;
      const auto* given = net::DecodeLobby(read.terms, terms) ? std::get_if<net::WatchTerms>(&terms) : nullptr;
      if (!given || given->code != code) {
        Misread("terms it cannot read");
        return true;
      }
      hub.Terms(net::StreamTerms{{}, {}, code, given->seed, given->matchTicks, given->settings});
      copy = copies_.emplace(code, Copy{}).first;
    }
    copy->second.refreshedMs = nowMs;
    copy->second.askedMs = nowMs;
    if (!Take(hub, code, copy->second, read)) return true;
  }
  return true;
}

bool RedisStreamRelay::Take(SpectatorHub& hub, const std::string& code, Copy& copy, const Read& read) {
  const std::uint32_t held = hub.TicksOf(code, std::numeric_limits<std::uint32_t>::max())->heldTicks;
  const std::size_t whole = read.runs.size() / kRunBytes;
  const bool toEnd = copy.bytesRead + read.runs.size() >= read.length;
  if (!toEnd && whole < 2) {
    Misread("a slice of runs too short");
    return false;
  }
  // The last run read lasts to the stream's last tick when the read reached the end of the runs; one
  // cut short by the slice is read again as the next slice's first.
  const std::size_t taken = toEnd ? whole : whole - 1;
  const std::uint32_t last = toEnd ? read.held : WordAt(read.runs, taken * kRunBytes);
  net::StreamTicks ticks{{}, {}, code, held, toEnd && read.ended, {}};
  std::uint32_t tick = held;
  net::TickWord word = copy.lastWord;
  for (std::size_t i = 0; i <= taken; ++i) {
    const std::uint32_t next = i < taken ? WordAt(read.runs, i * kRunBytes) : last;
    if (next < tick) {
      Misread("runs out of order");
      return false;
    }
    if (next > tick) ticks.runs.push_back(net::TickRun{word, static_cast<int>(next - tick)});
    tick = next;
    if (i < taken) word = WordAt(read.runs, i * kRunBytes + 4);
  }
  hub.Ticks(ticks);
  if (hub.TicksOf(code, tick)->heldTicks != tick) {
    copy.full = true;  // the hub's bounds stopped it, and it said so
    return false;
  }
  copy.lastWord = word;
  copy.bytesRead += taken * kRunBytes;
  return !toEnd;
}

void RedisStreamRelay::Expire(SpectatorHub& hub, std::uint64_t nowMs) {
  const std::uint64_t hostedKeptMs = settings_.hostSilentMs + settings_.roomKeptMs;
  std::erase_if(hosted_, [&](const auto& entry) {
    if (nowMs - entry.second.heardMs < hostedKeptMs) return false;
    hub.Forget(entry.first);
    return true;
  });
  std::erase_if(copies_, [&](const auto& entry) {
    if (nowMs - entry.second.askedMs < kCopyKeptMs) return false;
    hub.Forget(entry.first);
    return true;
  });
}

void RedisStreamRelay::Misread(const std::string& what) {
  if (what != misreadSaid_) log_("the room store at " + connection_.Name() + " answered a stream with " + what);
  misreadSaid_ = what;
}

}  // namespace lobby
