// Room codes: made from random indices, read back from what a player typed.
#include "net/room_code.h"

namespace net {

// 256 is a multiple of 32, so evenly random bytes stay even after the modulo; an index of 37 gives
// place 5, the character '7'.
std::string RoomCodeFrom(const std::array<std::uint8_t, kRoomCodeLength>& indices) {
  std::string code;
  for (std::uint8_t i : indices) code.push_back(kRoomCodeAlphabet[i % kRoomCodeAlphabet.size()]);
  return code;
}

std::string ShowRoomCode(std::string_view code) {
  if (code.size() != kRoomCodeLength) return std::string(code);
  return std::string(code.substr(0, 3)) + "-" + std::string(code.substr(3));
}

bool ReadRoomCode(std::string_view typed, std::string& code) {
  std::string read;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The size is tested before the character is added, so a seventh valid one fails here. The
    // caller's code is written only on success.
    if (kRoomCodeAlphabet.find(c) == std::string_view::npos || read.size() == kRoomCodeLength) return false;
    read.push_back(c);
  }
  if (read.size() != kRoomCodeLength) return false;
  code = read;
  return true;
}

}  // namespace net
