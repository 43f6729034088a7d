// SCRIPT LOAD tells the hash Redis knows the script by, so the lobby never computes one itself.
#include "lobby/redis_script.h"

#include <hiredis.h>

namespace lobby {
namespace {

bool Forgotten(const redisReply* reply) {
  // Searching backwards from position 0 can match only at the start, so an error that mentions
  // NOSCRIPT further on does not count.
  return reply->type == REDIS_REPLY_ERROR && std::string(reply->str, reply->len).rfind("NOSCRIPT", 0) == 0;
}

}  // namespace

RedisReplyPtr RedisScript::Run(RedisConnection& connection, const std::vector<std::string>& arguments,
                               std::uint64_t nowMs) {
  RedisReplyPtr failure;
  if (sha1_.empty() && !Load(connection, nowMs, failure)) return failure;
  RedisReplyPtr reply = RunByHash(connection, arguments, nowMs);
  // NOSCRIPT means the script never ran, so sending it again cannot apply its writes twice. The
  // second reply goes back whatever it is, which bounds a call to one reload.
  if (!reply || !Forgotten(reply.get())) return reply;
  if (!Load(connection, nowMs, failure)) return failure;
  return RunByHash(connection, arguments, nowMs);
}

RedisReplyPtr RedisScript::RunByHash(RedisConnection& connection, const std::vector<std::string>& arguments,
                                     std::uint64_t nowMs) const {
  // The "0" is the number of keys, so the arguments arrive in the script from ARGV[1] on.
  std::vector<std::string> command{"EVALSHA", sha1_, "0"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return connection.Command(command, nowMs);
}

bool RedisScript::Load(RedisConnection& connection, std::uint64_t nowMs, RedisReplyPtr& failure) {
  RedisReplyPtr reply = connection.Command({"SCRIPT", "LOAD", text_}, nowMs);
  if (!reply || reply->type != REDIS_REPLY_STRING) {
    // Null here if no reply came, else Redis's own error for the caller to read. sha1_ keeps its
    // old value, so a failed reload is tried again on the next NOSCRIPT.
    failure = std::move(reply);
    return false;
  }
  sha1_.assign(reply->str, reply->len);
  return true;
}

}  // namespace lobby
