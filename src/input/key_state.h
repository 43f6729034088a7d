// The 256-byte keyboard snapshot, indexed by standard keyboard scan code, bit 7 set for a held key.
#pragma once

#include <array>
#include <cstdint>

using KeyState = std::array<std::uint8_t, 256>;

constexpr std::uint8_t kKeyDownBit = 0x80;

// Scan codes of the game's keys.
constexpr int kKeyW = 0x11;
constexpr int kKeyS = 0x1F;
constexpr int kKeyA = 0x1E;
constexpr int kKeyD = 0x20;
constexpr int kKeyLeftControl = 0x1D;
constexpr int kKeyRightControl = 0x9D;
constexpr int kKeyUp = 0xC8;
constexpr int kKeyDown = 0xD0;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;
constexpr int kKeyTab = 0x0F;  // held during a replay: fast-forward

inline bool IsKeyDown(const KeyState& keys, int code) { return (keys[code] & kKeyDownBit) != 0; }
