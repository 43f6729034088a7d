// The room steps as Lua scripts. A room is a hash under "room:CODE"; "host:SECRET" names the code a host
// holds; the sorted sets "rooms" and "address:IP" count the rooms against the limits, each member
// scored by the moment its room expires, so the counts need no clean-up of their own.
#include "lobby/redis_room_store.h"

#include <hiredis.h>
#include <openssl/evp.h>

#include <charconv>

namespace lobby {
namespace {

// What every script starts with: the arguments all share, Redis's clock, and the room's helpers.
constexpr const char* kPrelude = R"lua(
local p, silent, kept = ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3])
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
local function view(room)
  local v = redis.call('HMGET', room, 'hs', 'hip', 'hport', 'hb', 'k', 'js', 'jip', 'jport', 'jb')
  local left = 0
  if now >= leftAt(room) then left = 1 end
  return {'done', '', v[1], v[2], v[3], v[4], v[5], left, v[6], v[7], v[8], v[9]}
end
)lua";

// Each step's own part; its arguments from ARGV[4] on.
const std::pair<const char*, const char*> kSteps[] = {
    {"hosts-code", R"lua(
local code = redis.call('GET', p .. 'host:' .. ARGV[4])
if code then return {'done', code} end
return {'no-room'}
)lua"},
    {"open", R"lua(
local secret, owner = ARGV[4], ARGV[5]
local known = redis.call('GET', p .. 'host:' .. secret)
if known then return {'done', known} end
redis.call('ZREMRANGEBYSCORE', p .. 'rooms', '-inf', now)
if redis.call('ZCARD', p .. 'rooms') >= tonumber(ARGV[9]) then return {'full'} end
local byAddress = p .. 'address:' .. owner
redis.call('ZREMRANGEBYSCORE', byAddress, '-inf', now)
if redis.call('ZCARD', byAddress) >= tonumber(ARGV[10]) then return {'address-full'} end
for i = 11, #ARGV do
  local room = roomKey(ARGV[i])
  if redis.call('EXISTS', room) == 0 then
    redis.call('HSET', room, 'hs', secret, 'hip', owner, 'hport', ARGV[6], 'owner', owner, 'hb', ARGV[7],
               'k', ARGV[8], 'heard', now)
    redis.call('SET', p .. 'host:' .. secret, ARGV[i])
    keepUntil(ARGV[i], room, now + silent + kept)
    return {'done', ARGV[i]}
  end
end
return {'no-free-code'}
)lua"},
    {"find", R"lua(
local room = roomKey(ARGV[4])
if redis.call('EXISTS', room) == 0 then return {'no-room'} end
return view(room)
)lua"},
    {"seat", R"lua(
local room = roomKey(ARGV[4])
if redis.call('EXISTS', room) == 0 then return {'no-room'} end
local seated = redis.call('HGET', room, 'js')
if seated ~= ARGV[5] then
  if now >= leftAt(room) then return {'host-left'} end
  if seated then return {'taken'} end
  redis.call('HSET', room, 'js', ARGV[5], 'jip', ARGV[6], 'jport', ARGV[7], 'jb', ARGV[8])
end
return view(room)
)lua"},
    {"await", R"lua(
local room = hostsOpenRoom(ARGV[4], ARGV[5])
if not room then return {'no-room'} end
redis.call('HSET', room, 'hip', ARGV[6], 'hport', ARGV[7], 'heard', now)
keepUntil(ARGV[4], room, now + silent + kept)
return view(room)
)lua"},
    {"leave", R"lua(
local room = hostsOpenRoom(ARGV[4], ARGV[5])
if not room then return {'no-room'} end
redis.call('HSET', room, 'left', now)
keepUntil(ARGV[4], room, now + kept)
return {'done'}
)lua"},
    {"rooms", R"lua(
redis.call('ZREMRANGEBYSCORE', p .. 'rooms', '-inf', now)
return {'done', tostring(redis.call('ZCARD', p .. 'rooms'))}
)lua"},
};

const std::pair<const char*, StoreStatus> kStatuses[] = {
    {"done", StoreStatus::Done},         {"no-room", StoreStatus::NoRoom},
    {"host-left", StoreStatus::HostLeft}, {"taken", StoreStatus::Taken},
    {"full", StoreStatus::Full},          {"address-full", StoreStatus::AddressFull},
    {"no-free-code", StoreStatus::NoFreeCode},
};

std::string Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

std::string Bytes(const auto& array) { return std::string(array.begin(), array.end()); }

std::string Text(const redisReply* reply) {
  if (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS && reply->type != REDIS_REPLY_ERROR) {
    return {};
  }
  return std::string(reply->str, reply->len);
}

bool ReadNumber(const redisReply* reply, std::uint64_t limit, std::uint64_t& out) {
  const std::string text = Text(reply);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && out <= limit;
}

template <typename Array>
bool ReadArray(const redisReply* reply, Array& out) {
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
  out.blob = Text(element[3]);
  return true;
}

// The view's elements after the status and the code: the host's four, key, left, the joiner's four.
bool ReadView(const redisReply* reply, RoomView& out) {
  if (reply->elements != 12) return false;
  redisReply* const* element = reply->element + 2;
  if (!ReadSeat(element, out.host) || !ReadArray(element[4], out.key) || element[5]->type != REDIS_REPLY_INTEGER) {
    return false;
  }
  out.left = element[5]->integer != 0;
  if (element[6]->type == REDIS_REPLY_NIL) return true;
  out.joiner.emplace();
  return ReadSeat(element + 6, *out.joiner);
}

}  // namespace

RedisRoomStore::RedisRoomStore(RedisStoreSettings settings, RedisConnection::Log log)
    : settings_(std::move(settings)), log_(log), connection_(settings_.host, settings_.port, settings_.password, log) {
  for (const auto& [name, step] : kSteps) {
    std::string text = std::string(kPrelude) + step;
    std::string sha1 = Sha1Hex(text);
    scripts_.emplace(name, Script{std::move(text), std::move(sha1)});
  }
  connection_.Connect(0);
}

RoomAnswer RedisRoomStore::HostsCode(const net::RoomSecret& secret, std::uint64_t nowMs) {
  return Run("hosts-code", {Bytes(secret)}, nowMs);
}

RoomAnswer RedisRoomStore::Open(const NewRoom& room, std::uint64_t nowMs) {
  std::vector<std::string> arguments{Bytes(room.host.secret),
                                     std::to_string(room.host.address.ip),
                                     std::to_string(room.host.address.port),
                                     room.host.blob,
                                     Bytes(room.key),
                                     std::to_string(room.maxRooms),
                                     std::to_string(room.maxRoomsPerAddress)};
  arguments.insert(arguments.end(), room.codes.begin(), room.codes.end());
  return Run("open", arguments, nowMs);
}

RoomAnswer RedisRoomStore::Find(const std::string& code, std::uint64_t nowMs) { return Run("find", {code}, nowMs); }

RoomAnswer RedisRoomStore::Seat(const std::string& code, const RoomSeat& joiner, std::uint64_t nowMs) {
  return Run("seat",
             {code, Bytes(joiner.secret), std::to_string(joiner.address.ip), std::to_string(joiner.address.port),
              joiner.blob},
             nowMs);
}

RoomAnswer RedisRoomStore::Await(const std::string& code, const RoomSeat& host, std::uint64_t nowMs) {
  return Run("await",
             {code, Bytes(host.secret), std::to_string(host.address.ip), std::to_string(host.address.port)}, nowMs);
}

StoreStatus RedisRoomStore::Leave(const std::string& code, const net::RoomSecret& secret, std::uint64_t nowMs) {
  return Run("leave", {code, Bytes(secret)}, nowMs).status;
}

std::vector<std::string> RedisRoomStore::Expire(std::uint64_t nowMs) {
  connection_.Connect(nowMs);
  lastNowMs_ = nowMs;
  return {};
}

std::size_t RedisRoomStore::Rooms() {
  const RoomAnswer answer = Run("rooms", {}, lastNowMs_);
  std::size_t rooms = 0;
  std::from_chars(answer.code.data(), answer.code.data() + answer.code.size(), rooms);
  return rooms;
}

RoomAnswer RedisRoomStore::Run(const char* script, const std::vector<std::string>& arguments, std::uint64_t nowMs) {
  lastNowMs_ = nowMs;
  const RedisReplyPtr reply = Evaluate(scripts_.find(script)->second, arguments, nowMs);
  if (!reply) return RoomAnswer{};
  if (reply->type == REDIS_REPLY_ERROR) return Misread(Text(reply.get()));
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) return Misread("a reply of another shape");
  RoomAnswer answer;
  const std::string status = Text(reply->element[0]);
  for (const auto& [name, value] : kStatuses) {
    if (status == name) answer.status = value;
  }
  if (answer.status == StoreStatus::Unavailable) return Misread("a step ending in '" + status + "'");
  if (reply->elements == 2) answer.code = Text(reply->element[1]);
  if (reply->elements > 2 && !ReadView(reply.get(), answer.room)) return Misread("a room it cannot read");
  misreadSaid_.clear();
  return answer;
}

RedisReplyPtr RedisRoomStore::Evaluate(const Script& script, const std::vector<std::string>& arguments,
                                       std::uint64_t nowMs) {
  std::vector<std::string> command{"EVALSHA", script.sha1, "0", settings_.keyPrefix,
                                   std::to_string(settings_.hostSilentMs), std::to_string(settings_.roomKeptMs)};
  command.insert(command.end(), arguments.begin(), arguments.end());
  RedisReplyPtr reply = connection_.Command(command, nowMs);
  if (!reply || reply->type != REDIS_REPLY_ERROR || Text(reply.get()).rfind("NOSCRIPT", 0) != 0) return reply;
  // Redis has not seen the script since it started: sent whole once, it is known by its hash again.
  command[0] = "EVAL";
  command[1] = script.text;
  return connection_.Command(command, nowMs);
}

RoomAnswer RedisRoomStore::Misread(const std::string& what) {
  if (what != misreadSaid_) log_("the room store at " + connection_.Name() + " answered with " + what);
  misreadSaid_ = what;
  return RoomAnswer{};
}

}  // namespace lobby
