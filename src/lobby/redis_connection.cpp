// hiredis's blocking context, with a time limit on connecting, sending and reading.
#include "lobby/redis_connection.h"

#include <hiredis.h>

#include <algorithm>

namespace lobby {
namespace {

timeval Timeout() {
  return timeval{0, static_cast<suseconds_t>(RedisConnection::kTimeoutMs * 1000)};
}

}  // namespace

void RedisReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }

RedisConnection::RedisConnection(std::string host, std::uint16_t port, std::string password, Log log)
    : host_(std::move(host)), port_(port), password_(std::move(password)), log_(std::move(log)) {}

RedisConnection::~RedisConnection() {
  if (context_) redisFree(context_);
}

std::string RedisConnection::Name() const { return "redis://" + host_ + ":" + std::to_string(port_); }

bool RedisConnection::Connect(std::uint64_t nowMs) {
  if (context_) return true;
  if (nowMs < retryAtMs_) return false;
  redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, Timeout());
  if (!context || context->err) {
    const std::string why = context ? context->errstr : "out of memory";
    if (context) redisFree(context);
    Lose(why, nowMs);
    return false;
  }
  redisSetTimeout(context, Timeout());
  redisEnableKeepAlive(context);
  if (!Authenticate(context)) {
    redisFree(context);
    Lose("it did not take the password", nowMs);
    return false;
  }
  context_ = context;
  retryMs_ = kFirstRetryMs;
  if (lossSaid_) log_("the room store at " + Name() + " is back: rooms and joins are open again");
  lossSaid_ = false;
  return true;
}

RedisReplyPtr RedisConnection::Command(const std::vector<std::string>& arguments, std::uint64_t nowMs) {
  if (!Connect(nowMs)) return nullptr;
  std::vector<const char*> pointers;
  std::vector<std::size_t> lengths;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  auto* reply = static_cast<redisReply*>(
      redisCommandArgv(context_, static_cast<int>(arguments.size()), pointers.data(), lengths.data()));
  if (!reply) {
    const std::string why = context_->errstr;
    redisFree(context_);
    context_ = nullptr;
    Lose(why, nowMs);
    return nullptr;
  }
  return RedisReplyPtr(reply);
}

bool RedisConnection::Authenticate(redisContext* context) const {
  if (password_.empty()) return true;
  const char* words[] = {"AUTH", password_.data()};
  const std::size_t lengths[] = {4, password_.size()};
  auto* reply = static_cast<redisReply*>(redisCommandArgv(context, 2, words, lengths));
  const bool taken = reply && reply->type == REDIS_REPLY_STATUS;
  if (reply) freeReplyObject(reply);
  return taken;
}

void RedisConnection::Lose(const std::string& why, std::uint64_t nowMs) {
  if (!lossSaid_) {
    log_("lost the room store at " + Name() + " (" + why + "): refusing new rooms and joins until it is back");
    lossSaid_ = true;
  }
  retryAtMs_ = nowMs + retryMs_;
  retryMs_ = std::min(retryMs_ * 2, kLongestRetryMs);
}

}  // namespace lobby
