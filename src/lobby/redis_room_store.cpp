// The room steps as Lua scripts. A room is a hash under "room:CODE"; "host:SECRET" names the code a host
// holds; the sorted sets "rooms" and "address:IP" count the rooms against the limits, each member
// scored by the moment its room expires, so the counts need no clean-up of their own.
//
// The public list: "listed" holds each listing's place (its stage's digit, its name, a zero byte, its
// code) all at score 0, so that it reads in the list's order and a page is one range; "listed:until"
// scores each code by when its listing goes, and "listing:CODE" holds what the list shows of it.
#include "lobby/redis_room_store.h"

#include <hiredis.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>

#include "lobby/memory_room_store.h"
#include "lobby/public_rooms.h"
#include "lobby/redis_reply.h"

namespace lobby {
namespace {

// How often a waiting host's keep-alive reaches Redis, well inside the time a silent host is given.
constexpr std::uint64_t kKeepAliveMs = 5000;
// Keep-alives sent in one round trip, so a batch holds Redis and the loop only briefly.
constexpr std::size_t kKeepAliveBatch = 256;
// The keep-alives due go out a slice at a time, at most this often, so that rooms opened together do not
// send theirs together and hold the loop while asks pile up unread.
constexpr std::uint64_t kKeepAliveSliceMs = 20;

// What every script starts with: the arguments all share, Redis's clock, and the room's helpers.
constexpr const char* kPrelude = R"lua(
local p, silent, kept, lobby = ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3]), ARGV[4]
local clock = redis.call('TIME')
local now = tonumber(clock[1]) * 1000 + math.floor(tonumber(clock[2]) / 1000)
local function roomKey(code) return p .. 'room:' .. code end
local function leftAt(room)
  local left = redis.call('HGET', room, 'left')
  if left then return tonumber(left) end
  return tonumber(redis.call('HGET', room, 'heard')) + silent
end
-- Every key of a room lives until the same moment.
local function keepUntil(code, room, untilMs)
  local held = redis.call('HMGET', room, 'hs', 'owner')
  local byAddress = p .. 'address:' .. held[2]
  redis.call('PEXPIREAT', room, untilMs)
  redis.call('PEXPIREAT', p .. 'host:' .. held[1], untilMs)
  redis.call('ZADD', p .. 'rooms', untilMs, code)
  redis.call('ZADD', byAddress, untilMs, code)
  local last = redis.call('ZRANGE', byAddress, -1, -1, 'WITHSCORES')
  redis.call('PEXPIREAT', byAddress, last[2])
end
-- The room's key when secret is its host's and the host has not said it left.
local function hostsOpenRoom(code, secret)
  local room = roomKey(code)
  local held = redis.call('HMGET', room, 'hs', 'left')
  if held[1] == secret and not held[2] then return room end
  return nil
end
-- The lobby the host last waited through keeps the room at hand: tells it the room has changed.
local function tell(code, room)
  local waitsAt = redis.call('HGET', room, 'lobby')
  if waitsAt then redis.call('PUBLISH', p .. 'lobby:' .. waitsAt, code) end
end
local function listingKey(code) return p .. 'listing:' .. code end
local function unlist(code)
  local listing = listingKey(code)
  local place = redis.call('HGET', listing, 'place')
  if place then redis.call('ZREM', p .. 'listed', place) end
  redis.call('ZREM', p .. 'listed:until', code)
  redis.call('DEL', listing)
end
-- The listings whose hosts stopped publishing go before the list is read or written.
local function sweepListed()
  for _, code in ipairs(redis.call('ZRANGEBYSCORE', p .. 'listed:until', '-inf', now)) do unlist(code) end
end
local function view(room)
  local v = redis.call('HMGET', room, 'hs', 'hip', 'hport', 'hb', 'k', 'js', 'jip', 'jport', 'jb')
  local left = 0
  if now >= leftAt(room) then left = 1 end
  return {'done', '', v[1], v[2], v[3], v[4], v[5], left, v[6], v[7], v[8], v[9]}
end
)lua";

// Each step's own part; its arguments from ARGV[5] on.
const std::pair<const char*, const char*> kSteps[] = {
    {"hosts-code", R"lua(
local code = redis.call('GET', p .. 'host:' .. ARGV[5])
if code then return {'done', code} end
return {'no-room'}
)lua"},
    {"open", R"lua(
local secret, owner = ARGV[5], ARGV[6]
local known = redis.call('GET', p .. 'host:' .. secret)
if known then return {'again', known} end
redis.call('ZREMRANGEBYSCORE', p .. 'rooms', '-inf', now)
if redis.call('ZCARD', p .. 'rooms') >= tonumber(ARGV[10]) then return {'full'} end
local byAddress = p .. 'address:' .. owner
redis.call('ZREMRANGEBYSCORE', byAddress, '-inf', now)
if redis.call('ZCARD', byAddress) >= tonumber(ARGV[11]) then return {'address-full'} end
for i = 12, #ARGV do
  local room = roomKey(ARGV[i])
  if redis.call('EXISTS', room) == 0 then
    redis.call('HSET', room, 'hs', secret, 'hip', owner, 'hport', ARGV[7], 'owner', owner, 'hb', ARGV[8],
               'k', ARGV[9], 'heard', now)
    redis.call('SET', p .. 'host:' .. secret, ARGV[i])
    keepUntil(ARGV[i], room, now + silent + kept)
    return {'done', ARGV[i]}
  end
end
return {'no-free-code'}
)lua"},
    {"find", R"lua(
local room = roomKey(ARGV[5])
if redis.call('EXISTS', room) == 0 then return {'no-room'} end
return view(room)
)lua"},
    {"seat", R"lua(
local room = roomKey(ARGV[5])
if redis.call('EXISTS', room) == 0 then return {'no-room'} end
local seated = redis.call('HGET', room, 'js')
local step = 'again'
if seated ~= ARGV[6] then
  if now >= leftAt(room) then return {'host-left'} end
  if seated then return {'taken'} end
  redis.call('HSET', room, 'js', ARGV[6], 'jip', ARGV[7], 'jport', ARGV[8], 'jb', ARGV[9])
  tell(ARGV[5], room)
  step = 'done'
end
local answer = view(room)
answer[1] = step
return answer
)lua"},
    {"await", R"lua(
local room = hostsOpenRoom(ARGV[5], ARGV[6])
if not room then return {'no-room'} end
redis.call('HSET', room, 'hip', ARGV[7], 'hport', ARGV[8], 'heard', now, 'lobby', lobby)
keepUntil(ARGV[5], room, now + silent + kept)
return view(room)
)lua"},
    {"leave", R"lua(
local room = hostsOpenRoom(ARGV[5], ARGV[6])
if not room then return {'no-room'} end
redis.call('HSET', room, 'left', now)
keepUntil(ARGV[5], room, now + kept)
tell(ARGV[5], room)
unlist(ARGV[5])
return {'done'}
)lua"},
    {"publish", R"lua(
local code, listed, byUntil = ARGV[5], p .. 'listed', p .. 'listed:until'
sweepListed()
local held = redis.call('HMGET', roomKey(code), 'hs', 'left')
if not held[1] or held[2] then
  unlist(code)
  return {'no-room'}
end
local listing = listingKey(code)
local old = redis.call('HGET', listing, 'place')
if old then
  redis.call('ZREM', listed, old)
elseif redis.call('ZCARD', listed) >= tonumber(ARGV[11]) then
  return {'full'}
end
local place = ARGV[7] .. ARGV[6] .. '\0' .. code
local untilMs = now + tonumber(ARGV[12])
redis.call('ZADD', listed, 0, place)
redis.call('ZADD', byUntil, untilMs, code)
redis.call('HSET', listing, 'place', place, 'name', ARGV[6], 'stage', ARGV[7], 'hs', ARGV[8], 'js', ARGV[9],
           'secs', ARGV[10])
-- Only a store no lobby touches lets it get this far: the sweep takes it first.
redis.call('PEXPIREAT', listing, untilMs + silent)
local last = redis.call('ZRANGE', byUntil, -1, -1, 'WITHSCORES')
redis.call('PEXPIREAT', listed, last[2])
redis.call('PEXPIREAT', byUntil, last[2])
return {'done'}
)lua"},
    {"list", R"lua(
local listed, perPage = p .. 'listed', tonumber(ARGV[6])
sweepListed()
local count = redis.call('ZCARD', listed)
local first = tonumber(ARGV[5]) * perPage
local page = {'done', tostring(count)}
if first >= count then return page end
for _, place in ipairs(redis.call('ZRANGE', listed, first, first + perPage - 1)) do
  local code = string.sub(place, string.find(place, '\0', 1, true) + 1)
  local shown = redis.call('HMGET', listingKey(code), 'name', 'stage', 'hs', 'js', 'secs')
  if shown[1] then
    for _, value in ipairs({code, shown[1], shown[2], shown[3], shown[4], shown[5]}) do table.insert(page, value) end
  else
    redis.call('ZREM', listed, place)
  end
end
return page
)lua"},
    {"rooms", R"lua(
redis.call('ZREMRANGEBYSCORE', p .. 'rooms', '-inf', now)
return {'done', tostring(redis.call('ZCARD', p .. 'rooms'))}
)lua"},
};

// The word a script puts first in its reply, and the status it stands for. Both "done" and "again"
// mean Done; Read tells them apart by the word itself. A new outcome in a script needs a row here,
// or Read reports the reply as misread.
const std::pair<const char*, StoreStatus> kStatuses[] = {
    {"done", StoreStatus::Done},         {"again", StoreStatus::Done},   {"no-room", StoreStatus::NoRoom},
    {"host-left", StoreStatus::HostLeft}, {"taken", StoreStatus::Taken},
    {"full", StoreStatus::Full},          {"address-full", StoreStatus::AddressFull},
    {"no-free-code", StoreStatus::NoFreeCode},
};

// EVALSHA finds a script by the SHA-1 of its text in lower-case hex, so this must give exactly the
// digits Redis works out for the same bytes.
std::string Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0xA7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

// The array's raw bytes, zero bytes included. Command arguments are sent with their lengths, so
// they reach the scripts unchanged.
std::string Bytes(const auto& array) { return std::string(array.begin(), array.end()); }

// The limit is that of the type the caller narrows to afterwards: a port of "70000" is refused
// here instead of being cut to 4464. out may have been written even when the answer is false.
bool ReadNumber(const redisReply* reply, std::uint64_t limit, std::uint64_t& out) {
  return ReplyNumber(reply, out) && out <= limit;
}

template <typename Array>
bool ReadArray(const redisReply* reply, Array& out) {
  // The length must match exactly, so the copy neither runs past the array nor leaves part of it
  // unset.
  if (reply->type != REDIS_REPLY_STRING || reply->len != out.size()) return false;
  std::copy(reply->str, reply->str + reply->len, out.begin());
  return true;
}

// A seat's four elements: secret, IP, port, blob.
bool ReadSeat(redisReply* const* element, RoomSeat& out) {
  std::uint64_t ip = 0;
  std::uint64_t port = 0;
  if (!ReadArray(element[0], out.secret) || !ReadNumber(element[1], 0xFFFFFFFFu, ip) ||
      !ReadNumber(element[2], 0xFFFF, port) || element[3]->type != REDIS_REPLY_STRING) {
    return false;
  }
  out.address = {static_cast<std::uint32_t>(ip), static_cast<std::uint16_t>(port)};
  out.blob = ReplyText(element[3]);
  return true;
}

// The view's elements after the status and the code: the host's four, key, left, the joiner's four.
bool ReadView(const redisReply* reply, RoomView& out) {
  // The twelve are the status, an empty code, the host's four at 2 to 5, the key at 6, the left
  // flag at 7 and the joiner's four at 8 to 11. Past the first two, element[4] is thus the key and
  // element[6] the joiner's secret.
  if (reply->elements != 12) return false;
  redisReply* const* element = reply->element + 2;
  if (!ReadSeat(element, out.host) || !ReadArray(element[4], out.key) || element[5]->type != REDIS_REPLY_INTEGER) {
    return false;
  }
  out.left = element[5]->integer != 0;
  // A hash field that is not set is false in Lua and arrives as nil. The seat script writes the
  // joiner's four fields together, so a nil secret means that nobody has joined.
  if (element[6]->type == REDIS_REPLY_NIL) return true;
  out.joiner.emplace();
  return ReadSeat(element + 6, *out.joiner);
}

// A listing's six elements: code, name, stage, the two scores, the seconds played.
bool ReadListing(redisReply* const* element, net::PublicRoom& out) {
  std::uint64_t stage = 0;
  std::uint64_t hostScore = 0;
  std::uint64_t joinerScore = 0;
  std::uint64_t seconds = 0;
  // The numbers are read wide and checked against their limits before the casts below; a stage
  // above Playing is refused rather than cast.
  if (element[0]->type != REDIS_REPLY_STRING || element[1]->type != REDIS_REPLY_STRING ||
      !ReadNumber(element[2], static_cast<std::uint64_t>(net::RoomStage::Playing), stage) ||
      !ReadNumber(element[3], UINT8_MAX, hostScore) || !ReadNumber(element[4], UINT8_MAX, joinerScore) ||
      !ReadNumber(element[5], UINT32_MAX, seconds)) {
    return false;
  }
  out = net::PublicRoom{ReplyText(element[0]), ReplyText(element[1]), static_cast<net::RoomStage>(stage),
                        static_cast<std::uint8_t>(hostScore), static_cast<std::uint8_t>(joinerScore),
                        static_cast<std::uint32_t>(seconds)};
  return true;
}

// The await script's ARGV[5] to ARGV[8], in that order. Await and KeepAlive both build their calls
// from this, so a host's own wait and a keep-alive write the same fields.
std::vector<std::string> AwaitArguments(const std::string& code, const RoomSeat& host) {
  return {code, Bytes(host.secret), std::to_string(host.address.ip), std::to_string(host.address.port)};
}

// Tells this lobby's channel from the others'; not a secret.
std::string LobbyName() {
  std::random_device random;
  // Two numbers of eight hex digits each, and the closing zero.
  char name[17];
  std::snprintf(name, sizeof name, "%08x%08x", random(), random());
  return name;
}

}  // namespace

RedisRoomStore::RedisRoomStore(RedisStoreSettings settings, RedisConnection::Log log)
    : settings_(std::move(settings)),
      log_(log),
      connection_(settings_.host, settings_.port, settings_.password, log),
      lobbyName_(LobbyName()) {
  for (const auto& [name, step] : kSteps) {
    // The hash covers the prelude and the step together, since that joined text is what EVAL sends
    // and Redis remembers. Both are made once here and reused for each call.
    std::string text = std::string(kPrelude) + step;
    std::string sha1 = Sha1Hex(text);
    scripts_.emplace(name, Script{std::move(text), std::move(sha1)});
  }
  // The channel must be set before connecting, because Connect subscribes only to a channel it
  // already has. The name matches what the scripts' tell function publishes to: the prefix,
  // "lobby:" and this lobby's name.
  connection_.Listen(settings_.keyPrefix + "lobby:" + lobbyName_);
  // No backoff holds this first attempt back. If it fails the store still stands, and later calls
  // try again.
  connection_.Connect(0);
}

// The script looks up "host:SECRET" and answers with two elements, the status and the code, which
// is the shape Read turns into answer.code.
RoomAnswer RedisRoomStore::HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) {
  return Run("hosts-code", {Bytes(secret)}, nowMs);
}

// Redis runs a script without other commands in between, so no other lobby can take a code or the
// last free place between the checks and the write. The script looks for a room the secret already
// holds, drops expired members from the two counts, checks both limits, and then takes the first
// code without a room.
RoomAnswer RedisRoomStore::Open(const NewRoom& room, std::uint64_t nowMs) {
  std::vector<std::string> arguments{Bytes(room.host.secret),
                                     std::to_string(room.host.address.ip),
                                     std::to_string(room.host.address.port),
                                     room.host.blob,
                                     Bytes(room.key),
                                     std::to_string(room.maxRooms),
                                     std::to_string(room.maxRoomsPerAddress)};
  // The codes go last because the script reads them from ARGV[12] to the end: four shared
  // arguments and the seven above come before them.
  arguments.insert(arguments.end(), room.codes.begin(), room.codes.end());
  return Run("open", arguments, nowMs);
}

// Whether the room shows as left is judged by Redis's clock inside the script, so lobbies with
// different clocks agree. nowMs only serves this side's connection and its backoff.
RoomAnswer RedisRoomStore::Find(const std::string& code, std::uint64_t nowMs) { return Run("find", {code}, nowMs); }

RoomAnswer RedisRoomStore::Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) {
  RoomAnswer seated = Run("seat",
                          {code, Bytes(joiner.secret), std::to_string(joiner.address.ip),
                           std::to_string(joiner.address.port), joiner.blob},
                          nowMs);
  // The kept copy shows the room without its joiner, so it must go for the host's next wait to see
  // who joined. When the host waits through another lobby, the script's notice on that lobby's
  // channel does the same there.
  if (seated.status == StoreStatus::Done) waiting_.erase(code);
  return seated;
}

// Answers a waiting host from the kept copy when it can, and from Redis otherwise. The notices are
// taken first, so that a copy of a room changed elsewhere is dropped before it could be used.
RoomAnswer RedisRoomStore::Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) {
  TakeNotices(nowMs);
  KeepAlive(nowMs);
  if (const RoomView* room = WaitingRoom(code, host, nowMs)) return RoomAnswer{StoreStatus::Done, {}, *room};
  const RoomAnswer waited = Run("await", AwaitArguments(code, host), nowMs);
  // The script has just written the host's time to Redis, so the copy starts as both heard and
  // written now.
  Remember(code, waited, nowMs, nowMs);
  return waited;
}

StoreStatus RedisRoomStore::Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) {
  // The copies go before the script runs and whatever it answers, so no later wait or listing
  // report is answered from them even if Redis cannot be reached. With a wrong secret this costs
  // no more than another trip.
  waiting_.erase(code);
  published_.erase(code);
  return Run("leave", {code, Bytes(secret)}, nowMs).status;
}

// Redis expires the room keys by itself, so there are no codes to return. The call serves as the
// store's regular tick instead: it reconnects, takes notices, sends keep-alives due and forgets
// old listing reports.
std::vector<std::string> RedisRoomStore::Expire(std::uint64_t nowMs) {
  connection_.Connect(nowMs);
  lastNowMs_ = nowMs;
  TakeNotices(nowMs);
  KeepAlive(nowMs);
  ForgetPublished(nowMs);
  return {};
}

// The rooms script answers with two elements, so its count arrives where a code would. If Redis
// cannot be reached the text is empty and the result is 0. Without a time argument of its own,
// this uses the last one another call was given.
std::size_t RedisRoomStore::Rooms() {
  const RoomAnswer answer = Run("rooms", {}, lastNowMs_);
  std::size_t rooms = 0;
  std::from_chars(answer.code.data(), answer.code.data() + answer.code.size(), rooms);
  return rooms;
}

StoreStatus RedisRoomStore::Publish(net::PublicRoom room, std::size_t maxListed, std::uint64_t nowMs) {
  // Cleaned before the comparison, because published_ holds the cleaned name; a raw name could
  // differ at each report and be written each time.
  room.name = net::SanitisedRoomName(room.name);
  const auto written = published_.find(room.code);
  // An unchanged listing is written again only after KeepAliveMs, which is enough to renew its
  // time in Redis. A lost connection rules the shortcut out, since what Redis holds can then no
  // longer be vouched for.
  if (written != published_.end() && written->second.room == room && connection_.Connected() &&
      nowMs - written->second.writtenMs < KeepAliveMs()) {
    return StoreStatus::Done;
  }
  // These fill ARGV[5] to ARGV[12]. The script joins stage, name, a zero byte and code into the
  // listing's place, so equal scores sort by stage and then name: "0Ann" with its zero byte comes
  // before "0Anna". The list script cuts the code after the first zero byte, so a name must not
  // hold one.
  const StoreStatus status = Run("publish",
                                 {room.code, room.name, std::to_string(static_cast<int>(room.stage)),
                                  std::to_string(room.hostScore), std::to_string(room.joinerScore),
                                  std::to_string(room.playedSeconds), std::to_string(maxListed),
                                  std::to_string(ListingMs())},
                                 nowMs)
                                 .status;
  if (status == StoreStatus::Done) {
    published_.insert_or_assign(room.code, Published{room, nowMs});
  } else {
    // A listing that was refused or could not be sent is forgotten, so the next report goes to
    // Redis even if nothing in it has changed.
    published_.erase(room.code);
  }
  return status;
}

std::optional<net::RoomList> RedisRoomStore::Listed(std::uint16_t page, std::uint64_t nowMs) {
  // Set by hand because this call goes past Run, whose Read understands codes and rooms but not a
  // page of listings.
  lastNowMs_ = nowMs;
  return ReadList(Evaluate(scripts_.find("list")->second,
                           {std::to_string(page), std::to_string(net::kPublicRoomsPerPage)}, nowMs),
                  page);
}

// Turns the list script's flat reply into a page, or nothing when any part of it cannot be read.
// The reply is the status and the total count, then six elements for each listing: two listings
// make 14.
std::optional<net::RoomList> RedisRoomStore::ReadList(const RedisReplyPtr& reply, std::uint16_t page) {
  if (!reply) return std::nullopt;
  if (reply->type == REDIS_REPLY_ERROR) {
    Misread(ReplyText(reply.get()));
    return std::nullopt;
  }
  constexpr std::size_t kShown = 6;  // elements a listing takes
  std::uint64_t listed = 0;
  // The upper bound keeps a page within kPublicRoomsPerPage. Two elements alone are valid: an
  // empty list, or a page past the last one.
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 2 || (reply->elements - 2) % kShown != 0 ||
      reply->elements > 2 + kShown * net::kPublicRoomsPerPage || ReplyText(reply->element[0]) != "done" ||
      !ReadNumber(reply->element[1], UINT32_MAX, listed)) {
    Misread("a list of another shape");
    return std::nullopt;
  }
  net::RoomList list;
  list.page = page;
  list.pages = PublicRooms::PagesFor(listed);
  for (std::size_t first = 2; first < reply->elements; first += kShown) {
    // The listing is read straight into its new place in the list; if that fails, the half-filled
    // list is discarded with the return.
    if (!ReadListing(reply->element + first, list.rooms.emplace_back())) {
      Misread("a listing it cannot read");
      return std::nullopt;
    }
  }
  // A good answer ends the run of bad ones, so the same trouble is logged again if it comes back.
  misreadSaid_.clear();
  return list;
}

// Drops the records of listings not written for ListingMs, which would otherwise pile up for hosts
// that stopped reporting. It may be called on each tick but walks the map at most once per
// KeepAliveMs.
void RedisRoomStore::ForgetPublished(std::uint64_t nowMs) {
  if (publishedSweptMs_ && nowMs < *publishedSweptMs_ + KeepAliveMs()) return;
  publishedSweptMs_ = nowMs;
  std::erase_if(published_, [&](const auto& written) { return nowMs - written.second.writtenMs >= ListingMs(); });
}

// The kept copy of a waiting host's room, or null when Redis must be asked. The pointer leads into
// waiting_ and holds only until that entry is erased or replaced.
const RoomView* RedisRoomStore::WaitingRoom(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) {
  const auto kept = waiting_.find(code);
  // Without a connection a notice could be missed, so the copies are not used until it is back.
  if (kept == waiting_.end() || !connection_.Connected()) return nullptr;
  Waiting& waiting = kept->second;
  // A host that moved is written at once, so a joiner is told where it is now.
  if (!SameSecret(waiting.room.host.secret, host.secret) || waiting.room.host.address != host.address ||
      nowMs - waiting.heardMs >= settings_.hostSilentMs) {
    return nullptr;
  }
  // Only the heard time moves. That leaves it later than writtenMs, which is how KeepAlive knows
  // that Redis has yet to be told.
  waiting.heardMs = nowMs;
  return &waiting.room;
}

// Keeps the room only while it is open, and drops any older copy otherwise, including after a
// failed call. heardMs is separate from nowMs because a keep-alive writes to Redis without the
// host having spoken: it passes on the old heard time, so a silent host still runs out.
void RedisRoomStore::Remember(const std::string& code, const RoomAnswer& waited, std::uint64_t heardMs,
                              std::uint64_t nowMs) {
  // A played room stays at hand too: its host's stream keeps it twice a second, and a paired room
  // changes only by leaving, which the channel tells.
  if (waited.status != StoreStatus::Done || waited.room.left) {
    waiting_.erase(code);
    return;
  }
  waiting_.insert_or_assign(code, Waiting{waited.room, heardMs, nowMs});
}

// A notice carries the code of a room that was joined or left. Its copies are dropped rather than
// corrected, and the next wait or report fetches the new state.
void RedisRoomStore::TakeNotices(std::uint64_t nowMs) {
  for (const std::string& code : connection_.Notices(nowMs)) {
    waiting_.erase(code);
    published_.erase(code);
  }
  // A new connection means notices may have been missed while there was none, so every copy is
  // dropped, not just those named.
  if (connection_.Connections() == connectionsSeen_) return;
  connectionsSeen_ = connection_.Connections();
  waiting_.clear();
  published_.clear();
}

// At most a quarter of the silence limit, so several writes fit before a host would count as gone:
// a limit of 30000 ms gives 5000, one of 8000 gives 2000. The limit must be at least 4, since
// KeepAlive divides by this result.
std::uint64_t RedisRoomStore::KeepAliveMs() const { return std::min(kKeepAliveMs, settings_.hostSilentMs / 4); }

// Tells Redis about hosts that were answered from the kept copies, whose rooms would otherwise
// expire there. It sends nothing for a host that has not been heard since the last write.
void RedisRoomStore::KeepAlive(std::uint64_t nowMs) {
  if (!connection_.Connected() || (slicedMs_ && nowMs < *slicedMs_ + kKeepAliveSliceMs)) return;
  slicedMs_ = nowMs;
  // Twice the steady share of the rooms in each slice, so a backlog drains.
  const std::size_t most = 2 * (waiting_.size() * kKeepAliveSliceMs / KeepAliveMs() + 1);
  std::vector<std::string> due;
  // The walk starts from the beginning each time. Rooms written lately are not yet due and are
  // passed over, so later slices reach further.
  for (auto it = waiting_.begin(); it != waiting_.end() && due.size() < most;) {
    const Waiting& waiting = it->second;
    // A silent host's copy is dropped without a write, which lets the room run out in Redis as
    // well.
    if (nowMs - waiting.heardMs >= settings_.hostSilentMs) {
      it = waiting_.erase(it);
      continue;
    }
    // Both parts matter: the host was heard since the last write, and that write is old enough.
    // Without the first, a keep-alive would hold open the room of a host that has gone.
    if (waiting.heardMs > waiting.writtenMs && nowMs - waiting.writtenMs >= KeepAliveMs()) due.push_back(it->first);
    ++it;
  }
  const Script& await = scripts_.find("await")->second;
  for (std::size_t first = 0; first < due.size(); first += kKeepAliveBatch) {
    const std::size_t end = std::min(due.size(), first + kKeepAliveBatch);
    std::vector<std::vector<std::string>> commands;
    for (std::size_t i = first; i < end; ++i) {
      // The codes in due are still in waiting_ at this point: nothing in this loop erases one but
      // its own Remember below.
      commands.push_back(Call(await, AwaitArguments(due[i], waiting_.at(due[i]).room.host)));
    }
    const std::vector<RedisReplyPtr> replies = connection_.Pipeline(commands, nowMs);
    for (std::size_t i = first; i < end; ++i) {
      // A Redis that has forgotten the script: the host's next wait sends it whole.
      const RedisReplyPtr& reply = replies[i - first];
      const bool unknown = reply && reply->type == REDIS_REPLY_ERROR && ReplyText(reply.get()).rfind("NOSCRIPT", 0) == 0;
      // A reply that could not be read is null, which Read turns into an unavailable answer, so
      // Remember drops the copy and the next wait goes to Redis itself.
      Remember(due[i], unknown ? RoomAnswer{} : Read(reply), waiting_.at(due[i]).heardMs, nowMs);
    }
  }
}

// script must be one of the names in kSteps, as the lookup is not checked. The time is noted for
// Rooms, which is given none.
RoomAnswer RedisRoomStore::Run(const char* script, const std::vector<std::string>& arguments, std::uint64_t nowMs) {
  lastNowMs_ = nowMs;
  return Read(Evaluate(scripts_.find(script)->second, arguments, nowMs));
}

// Tells the kinds of reply apart by their length: one element is a bare status, two are a status
// with a code or a count, and more are a whole room. A null reply, from a connection that is down,
// becomes an unavailable answer without a log line here, since Lose reports the loss.
RoomAnswer RedisRoomStore::Read(const RedisReplyPtr& reply) {
  if (!reply) return RoomAnswer{};
  if (reply->type == REDIS_REPLY_ERROR) return Misread(ReplyText(reply.get()));
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) return Misread("a reply of another shape");
  RoomAnswer answer;
  const std::string status = ReplyText(reply->element[0]);
  for (const auto& [name, value] : kStatuses) {
    if (status == name) answer.status = value;
  }
  // No row of kStatuses gives Unavailable, so finding it here means that no word matched.
  if (answer.status == StoreStatus::Unavailable) return Misread("a step ending in '" + status + "'");
  answer.again = status == "again";
  // A room's reply has an empty second element, so the code is taken only from the two-element
  // form.
  if (reply->elements == 2) answer.code = ReplyText(reply->element[1]);
  if (reply->elements > 2 && !ReadView(reply.get(), answer.room)) return Misread("a room it cannot read");
  misreadSaid_.clear();
  return answer;
}

// The "0" says that no key names are passed; the scripts build theirs from the prefix. The next
// four become ARGV[1] to ARGV[4], which the prelude reads, so the caller's arguments start at
// ARGV[5]. A shared argument added here would shift the numbers in every step.
std::vector<std::string> RedisRoomStore::Call(const Script& script, const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{"EVALSHA",
                                   script.sha1,
                                   "0",
                                   settings_.keyPrefix,
                                   std::to_string(settings_.hostSilentMs),
                                   std::to_string(settings_.roomKeptMs),
                                   lobbyName_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// Sends the short form with the hash first. NOSCRIPT means that nothing was run, so sending the
// whole text cannot carry out a step twice; any other error is handed back for the caller to read.
RedisReplyPtr RedisRoomStore::Evaluate(const Script& script, const std::vector<std::string>& arguments,
                                       std::uint64_t nowMs) {
  std::vector<std::string> command = Call(script, arguments);
  RedisReplyPtr reply = connection_.Command(command, nowMs);
  if (!reply || reply->type != REDIS_REPLY_ERROR || ReplyText(reply.get()).rfind("NOSCRIPT", 0) != 0) return reply;
  // Redis has not seen the script since it started: sent whole once, it is known by its hash again.
  command[0] = "EVAL";
  command[1] = script.text;
  return connection_.Command(command, nowMs);
}

// Logs a complaint once while it repeats, then returns an unavailable answer, so a reply that
// makes no sense is treated like a store that cannot be reached.
RoomAnswer RedisRoomStore::Misread(const std::string& what) {
  if (what != misreadSaid_) log_("the room store at " + connection_.Name() + " answered with " + what);
  misreadSaid_ = what;
  return RoomAnswer{};
}

}  // namespace lobby
