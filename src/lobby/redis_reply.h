// Reading the parts of a Redis reply that the lobby's scripts answer with: text and decimal numbers.
#pragma once

#include <charconv>
#include <string>

struct redisReply;

namespace lobby {

// A string, status or error reply's text; empty for any other kind.
std::string ReplyText(const redisReply* reply);

// A reply's text read whole as a decimal number; false when it is not one or does not fit.
template <typename Number>
bool ReplyNumber(const redisReply* reply, Number& out) {
  const std::string text = ReplyText(reply);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace lobby
