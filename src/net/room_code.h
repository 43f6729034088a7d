// A room's code as players read it to each other: six characters from an alphabet without look-alikes,
// shown in two halves ("K7M-Q2P").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace net {

// 32 characters, so each carries 5 bits and a code 30: no 0 or O, no 1 or I.
inline constexpr std::string_view kRoomCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t kRoomCodeLength = 6;

// The code from six indices into the alphabet (each taken modulo 32).
std::string RoomCodeFrom(const std::array<std::uint8_t, kRoomCodeLength>& indices);
// "K7M-Q2P" from "K7MQ2P".
std::string ShowRoomCode(std::string_view code);
// What a player typed, as the six characters: case, the dash and spaces do not matter. False when it
// is no code.
bool ReadRoomCode(std::string_view typed, std::string& code);

}  // namespace net
