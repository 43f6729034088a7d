// Where an online match is hosted or joined: "HOST[:PORT]" and port numbers, read strictly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace net {

constexpr std::uint16_t kDefaultPort = 24642;

// A port from 1 to 65535, digits only.
bool ParsePort(std::string_view text, std::uint16_t& port);
// "HOST" or "HOST:PORT" (the default port when none is given); error says what is wrong.
bool ParseJoinAddress(std::string_view text, std::string& host, std::uint16_t& port, std::string& error);

}  // namespace net
