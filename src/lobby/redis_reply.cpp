/*
 * Copies a text reply out by its stated length, so zero bytes inside it are kept.
 */
#include "lobby/redis_reply.h"

#include <hiredis.h>

namespace lobby {

std::string ReplyText(const redisReply* reply) {
  if (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS && reply->type != REDIS_REPLY_ERROR) {
    return {};
  }
  return std::string(reply->str, reply->len);
}

}  // namespace lobby
