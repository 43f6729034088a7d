// The default keys and the snapshot read through the bindings.
#include "input/key_bindings.h"

#include <algorithm>
#include <iterator>

#include "input/key_names.h"

namespace input {
namespace {

// The keys IsReservedKey names.
constexpr KeyPlace kReservedKeys[] = {KeyPlace::Escape, KeyPlace::Enter, KeyPlace::KeypadEnter, KeyPlace::Tab,
                                      KeyPlace::F1,     KeyPlace::F11,   KeyPlace::P};

// Indexed by the value of Command, so the words must stay in that enum's order. UseText counts
// players from 1 for the reader: player 1 with command 4 reads "player 2's kick".
const char* const kCommandWords[kCommandCount] = {"forward", "backward", "turn left", "turn right", "kick"};

std::string UseText(int player, int command) {
  return "player " + std::to_string(player + 1) + "'s " + kCommandWords[command];
}

}  // namespace

bool IsReservedKey(KeyPlace key) { return std::ranges::find(kReservedKeys, key) != std::end(kReservedKeys); }

KeyBindings KeyBindings::Defaults() {
  KeyBindings b;
  b.players[0].keys = {KeyPlace::W, KeyPlace::S, KeyPlace::A, KeyPlace::D, KeyPlace::LeftCtrl};
  b.players[1].keys = {KeyPlace::Up, KeyPlace::Down, KeyPlace::Left, KeyPlace::Right, KeyPlace::RightCtrl};
  return b;
}

void KeyBindings::Read(const KeyState& keys, PlayerCommands (&out)[2]) const {
  for (int p = 0; p < 2; ++p) {
    const std::array<KeyPlace, kCommandCount>& c = players[p].keys;
    // Filled by position: c[0] to c[4] are in Command order, so the members of PlayerCommands must
    // keep the same order or the keys would drive the wrong commands.
    out[p] = PlayerCommands{keys.IsDown(c[0]), keys.IsDown(c[1]), keys.IsDown(c[2]), keys.IsDown(c[3]),
                            keys.IsDown(c[4])};
  }
}

// Goes through player 0's commands before player 1's, each in Command order. Check relies on this
// fixed order to tell the first holder of a key from a later one.
KeyUse KeyBindings::Find(KeyPlace key) const {
  for (int p = 0; p < 2; ++p) {
    for (int c = 0; c < kCommandCount; ++c) {
      if (players[p].keys[c] == key) return {p, static_cast<Command>(c)};
    }
  }
  return {};
}

bool KeyBindings::Check(std::string& problem) const {
  for (int p = 0; p < 2; ++p) {
    for (int c = 0; c < kCommandCount; ++c) {
      const KeyPlace key = players[p].keys[c];
      // Tested before the search for duplicates, since two commands without a key would otherwise
      // be reported as sharing one.
      if (key == KeyPlace::None) {
        problem = UseText(p, c) + " has no key";
        return false;
      }
      if (IsReservedKey(key)) {
        problem = KeyName(key) + " cannot be " + UseText(p, c) + ": the window keeps it for itself";
        return false;
      }
      // Find gives the earliest holder, so any other answer than this very command means the key
      // is taken twice. With W as player 1's forward and player 2's kick, the clash shows at p =
      // 1, c = 4, where Find still returns player 0 and Forward.
      const KeyUse first = Find(key);
      if (first.player != p || static_cast<int>(first.command) != c) {
        problem = KeyName(key) + " is both " + UseText(first.player, static_cast<int>(first.command)) + " and " +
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
