// hiredis's blocking context, with a time limit on connecting, sending and reading.
#include "lobby/redis_connection.h"

#include <hiredis.h>
#include <poll.h>

#include <algorithm>

namespace lobby {
namespace {

// The limit goes into the microseconds field, 200 ms as 200000, with zero seconds, so kTimeoutMs
// must stay below 1000.
timeval Timeout() {
  return timeval{0, static_cast<suseconds_t>(RedisConnection::kTimeoutMs * 1000)};
}

// A command's arguments as hiredis takes them: each as bytes.
struct Words {
  // Only pointers into the arguments are kept, so those strings must outlive this object.
  explicit Words(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
      pointers.push_back(argument.data());
      lengths.push_back(argument.size());
    }
  }
  int Count() const { return static_cast<int>(pointers.size()); }
  std::vector<const char*> pointers;
  std::vector<std::size_t> lengths;
};

redisReply* Send(redisContext* context, const std::vector<std::string>& arguments) {
  Words words(arguments);
  return static_cast<redisReply*>(redisCommandArgv(context, words.Count(), words.pointers.data(), words.lengths.data()));
}

// Whether there are bytes to read now.
bool Readable(const redisContext* context) {
  // A zero wait makes this a pure check. A hang-up or error counts as readable, so that the read
  // that follows finds the loss.
  pollfd watched{context->fd, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// A published message's text: ["message", channel, text].
bool MessageText(const redisReply* reply, std::string& out) {
  if (reply->type != REDIS_REPLY_ARRAY) return false;
  // Other pushed replies have another shape, such as a subscription's confirmation, whose third
  // element is an integer.
  if (reply->elements != 3 || reply->element[0]->type != REDIS_REPLY_STRING ||
      reply->element[2]->type != REDIS_REPLY_STRING) {
    return false;
  }
  if (std::string(reply->element[0]->str, reply->element[0]->len) != "message") return false;
  out.assign(reply->element[2]->str, reply->element[2]->len);
  return true;
}

}  // namespace

void RedisReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }

RedisConnection::RedisConnection(std::string host, std::uint16_t port, std::string password, Log log)
    : host_(std::move(host)), port_(port), password_(std::move(password)), log_(std::move(log)) {}

RedisConnection::~RedisConnection() {
  if (context_) redisFree(context_);
  if (subscriber_) redisFree(subscriber_);
}

std::string RedisConnection::Name() const { return "redis://" + host_ + ":" + std::to_string(port_); }

// Brings up the command connection and, when a channel is set, the subscription too, or neither of
// them.
bool RedisConnection::Connect(std::uint64_t nowMs) {
  if (context_) return true;
  if (nowMs < retryAtMs_) return false;
  std::string why;
  redisContext* context = Open(why);
  if (!context) {
    Lose(why, nowMs);
    return false;
  }
  if (!channel_.empty()) {
    subscriber_ = Open(why);
    // The new command context is still a local here and is freed by hand; Lose frees the
    // subscriber, which is already in its member.
    if (!subscriber_ || !Subscribe(subscriber_)) {
      redisFree(context);
      Lose(subscriber_ ? "it did not take the subscription" : why, nowMs);
      return false;
    }
  }
  // Set only once the subscription stands, so Connected never reports a half-made pair.
  context_ = context;
  ++connections_;
  retryMs_ = kFirstRetryMs;
  if (lossSaid_) log_("the room store at " + Name() + " is back: rooms and joins are open again");
  lossSaid_ = false;
  return true;
}

redisContext* RedisConnection::Open(std::string& why) const {
  redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, Timeout());
  if (!context || context->err) {
    // The reason is copied before the context that owns the text is freed.
    why = context ? context->errstr : "out of memory";
    if (context) redisFree(context);
    return nullptr;
  }
  // The time limit given on connecting covers only that step; this one covers the later reads and
  // writes.
  redisSetTimeout(context, Timeout());
  redisEnableKeepAlive(context);
  if (!Authenticate(context)) {
    redisFree(context);
    why = "it did not take the password";
    return nullptr;
  }
  return context;
}

bool RedisConnection::Subscribe(redisContext* context) const {
  const RedisReplyPtr reply(Send(context, {"SUBSCRIBE", channel_}));
  return reply && reply->type == REDIS_REPLY_ARRAY;
}

RedisReplyPtr RedisConnection::Command(const std::vector<std::string>& arguments, std::uint64_t nowMs) {
  if (!Connect(nowMs)) return nullptr;
  auto* reply = Send(context_, arguments);
  if (!reply) {
    // The error text becomes a temporary string before the call, so Lose can use it and still free
    // the context.
    Lose(context_->errstr, nowMs);
    return nullptr;
  }
  return RedisReplyPtr(reply);
}

std::vector<RedisReplyPtr> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands,
                                                     std::uint64_t nowMs) {
  std::vector<RedisReplyPtr> replies(commands.size());
  if (commands.empty() || !Connect(nowMs)) return replies;
  for (const std::vector<std::string>& arguments : commands) {
    Words words(arguments);
    // This only fills the output buffer; the first redisGetReply below sends it all.
    redisAppendCommandArgv(context_, words.Count(), words.pointers.data(), words.lengths.data());
  }
  for (RedisReplyPtr& reply : replies) {
    void* read = nullptr;
    if (redisGetReply(context_, &read) != REDIS_OK) {
      Lose(context_->errstr, nowMs);
      // The replies not yet read stay null, and the context is gone, so the loop must stop here.
      break;
    }
    reply.reset(static_cast<redisReply*>(read));
  }
  return replies;
}

std::vector<std::string> RedisConnection::Notices(std::uint64_t nowMs) {
  std::vector<std::string> notices;
  if (!subscriber_ || !context_) return notices;
  // Reading blocks when nothing has come in, so it happens only after the check.
  if (Readable(subscriber_) && redisBufferRead(subscriber_) != REDIS_OK) {
    Lose(subscriber_->err == REDIS_ERR_EOF ? "it closed the subscription" : subscriber_->errstr, nowMs);
    return notices;
  }
  // One read may bring several messages or part of one. The loop takes out the whole ones; a
  // partial one stays in the reader for a later call.
  for (;;) {
    void* read = nullptr;
    if (redisGetReplyFromReader(subscriber_, &read) != REDIS_OK) {
      Lose(subscriber_->errstr, nowMs);
      return notices;
    }
    if (!read) return notices;
    const RedisReplyPtr reply(static_cast<redisReply*>(read));
    std::string text;
    if (MessageText(reply.get(), text)) notices.push_back(std::move(text));
  }
}

bool RedisConnection::Authenticate(redisContext* context) const {
  if (password_.empty()) return true;
  const RedisReplyPtr reply(Send(context, {"AUTH", password_}));
  return reply && reply->type == REDIS_REPLY_STATUS;
}

// Frees both connections and sets the next attempt. Repeated failures wait 250, 500, 1000, 2000,
// 4000 and then 8000 ms each time, until Connect succeeds and resets the wait.
void RedisConnection::Lose(const std::string& why, std::uint64_t nowMs) {
  if (!lossSaid_) {
    log_("lost the room store at " + Name() + " (" + why + "): refusing new rooms and joins until it is back");
    lossSaid_ = true;
  }
  if (context_) redisFree(context_);
  if (subscriber_) redisFree(subscriber_);
  context_ = nullptr;
  subscriber_ = nullptr;
  retryAtMs_ = nowMs + retryMs_;
  retryMs_ = std::min(retryMs_ * 2, kLongestRetryMs);
}

}  // namespace lobby
