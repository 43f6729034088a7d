// One blocking connection to Redis with short timeouts, so a call never holds the lobby's loop for
// long: lost on the first failure, said once in the log, and made again after a backoff that doubles
// up to a bound. It may also hold a subscription to one channel, on a second connection read only
// when it has something, so a notice never waits for the loop nor holds it; either one lost loses both.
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
  // The replies to several commands sent at once and read in turn: one round trip for all. Null from
  // the first that could not be read.
  std::vector<RedisReplyPtr> Pipeline(const std::vector<std::vector<std::string>>& commands, std::uint64_t nowMs);
  // Subscribes to channel at each connection from now on.
  void Listen(std::string channel) { channel_ = std::move(channel); }
  // The messages published on the channel that have come in, without waiting for any.
  std::vector<std::string> Notices(std::uint64_t nowMs);
  // Counts the connections made, so a caller can tell it may have missed notices in between.
  std::uint64_t Connections() const { return connections_; }
  // Connects if it is not connected and its backoff allows; whether it is connected now.
  bool Connect(std::uint64_t nowMs);
  bool Connected() const { return context_ != nullptr; }
  std::string Name() const;

 private:
  void Lose(const std::string& why, std::uint64_t nowMs);
  // A context that answered and took the password, or null with the reason.
  redisContext* Open(std::string& why) const;
  bool Subscribe(redisContext* context) const;
  // Whether Redis takes the password on a new connection (or none is needed).
  bool Authenticate(redisContext* context) const;

  std::string host_;
  std::uint16_t port_;
  std::string password_;
  Log log_;
  std::string channel_;  // empty: no subscription
  redisContext* context_ = nullptr;
  redisContext* subscriber_ = nullptr;
  std::uint64_t connections_ = 0;
  std::uint64_t retryAtMs_ = 0;
  std::uint64_t retryMs_ = kFirstRetryMs;
  bool lossSaid_ = false;
};

}  // namespace lobby
