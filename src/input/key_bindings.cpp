// The default keys and the snapshot read through the bindings.
#include "input/key_bindings.h"

#include "input/key_names.h"

namespace input {
namespace {

constexpr int kKeyEscape = 0x01;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeyKeypadEnter = 0x9C;
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF11 = 0x57;  // full screen
constexpr int kKeyP = 0x19;    // pause

const char* const kCommandWords[kCommandCount] = {"forward", "backward", "turn left", "turn right", "kick"};

std::string UseText(int player, int command) {
  return "player " + std::to_string(player + 1) + "'s " + kCommandWords[command];
}

}  // namespace

bool IsReservedKey(int code) {
  return code == kKeyEscape || code == kKeyEnter || code == kKeyKeypadEnter || code == kKeyTab || code == kKeyF1 ||
         code == kKeyF11 || code == kKeyP;
}

KeyBindings KeyBindings::Defaults() {
  KeyBindings b;
  b.players[0].codes = {kKeyW, kKeyS, kKeyA, kKeyD, kKeyLeftControl};
  b.players[1].codes = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyRightControl};
  return b;
}

void KeyBindings::Read(const KeyState& keys, PlayerCommands (&out)[2]) const {
  for (int p = 0; p < 2; ++p) {
    const std::array<int, 5>& c = players[p].codes;
    out[p] = PlayerCommands{IsKeyDown(keys, c[0]), IsKeyDown(keys, c[1]), IsKeyDown(keys, c[2]),
                            IsKeyDown(keys, c[3]), IsKeyDown(keys, c[4])};
  }
}

KeyUse KeyBindings::Find(int code) const {
  for (int p = 0; p < 2; ++p) {
    for (int c = 0; c < kCommandCount; ++c) {
      if (players[p].codes[c] == code) return {p, static_cast<Command>(c)};
    }
  }
  return {};
}

bool KeyBindings::Check(std::string& problem) const {
  for (int p = 0; p < 2; ++p) {
    for (int c = 0; c < kCommandCount; ++c) {
      const int code = players[p].codes[c];
      if (code <= 0 || code > 0xFF) {
        problem = UseText(p, c) + " has no key";
        return false;
      }
      if (IsReservedKey(code)) {
        problem = KeyName(code) + " cannot be " + UseText(p, c) + ": the window keeps it for itself";
        return false;
      }
      const KeyUse first = Find(code);
      if (first.player != p || static_cast<int>(first.command) != c) {
        problem = KeyName(code) + " is both " + UseText(first.player, static_cast<int>(first.command)) + " and " +
                  UseText(p, c);
        return false;
      }
    }
  }
  return true;
}

std::string DescribeUse(const KeyUse& use) {
  return use.Bound() ? UseText(use.player, static_cast<int>(use.command)) : std::string();
}

}  // namespace input
