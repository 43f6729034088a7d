// A Lua script that Redis keeps by its hash: loaded once, then sent by its hash alone, and loaded again
// when the server has forgotten it (restarted, or its scripts flushed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/redis_connection.h"

namespace lobby {

class RedisScript {
 public:
  explicit RedisScript(std::string text) : text_(std::move(text)) {}

  // The script's reply, with no keys and these arguments; null when Redis cannot be reached now.
  RedisReplyPtr Run(RedisConnection& connection, const std::vector<std::string>& arguments, std::uint64_t nowMs);

 private:
  RedisReplyPtr RunByHash(RedisConnection& connection, const std::vector<std::string>& arguments,
                          std::uint64_t nowMs) const;
  // False when Redis did not take it; its reply, if any, in failure.
  bool Load(RedisConnection& connection, std::uint64_t nowMs, RedisReplyPtr& failure);

  std::string text_;
  std::string sha1_;  // empty until Redis has taken the script
};

}  // namespace lobby
