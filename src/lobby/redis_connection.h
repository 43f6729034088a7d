// One blocking connection to Redis with short timeouts, so a call never holds the lobby's loop for
// long: lost on the first failure, said once in the log, and made again after a backoff that doubles
// up to a bound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace lobby {

struct RedisReplyFree {
  void operator()(redisReply* reply) const;
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyFree>;

class RedisConnection {
 public:
  using Log = std::function<void(const std::string&)>;

  static constexpr std::uint32_t kTimeoutMs = 200;
  static constexpr std::uint64_t kFirstRetryMs = 250;
  static constexpr std::uint64_t kLongestRetryMs = 8000;

  // An empty password sends no AUTH; it is never logged.
  RedisConnection(std::string host, std::uint16_t port, std::string password, Log log);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // The reply to one command, each argument as bytes; null when Redis cannot be reached now. An error
  // reply is a reply: the caller reads it.
  RedisReplyPtr Command(const std::vector<std::string>& arguments, std::uint64_t nowMs);
  // Connects if it is not connected and its backoff allows; whether it is connected now.
  bool Connect(std::uint64_t nowMs);
  std::string Name() const;

 private:
  void Lose(const std::string& why, std::uint64_t nowMs);
  // Whether Redis takes the password on a new connection (or none is needed).
  bool Authenticate(redisContext* context) const;

  std::string host_;
  std::uint16_t port_;
  std::string password_;
  Log log_;
  redisContext* context_ = nullptr;
  std::uint64_t retryAtMs_ = 0;
  std::uint64_t retryMs_ = kFirstRetryMs;
  bool lossSaid_ = false;
};

}  // namespace lobby
