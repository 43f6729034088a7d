// The keys held at one moment, by their place on the keyboard.
#pragma once

#include <bitset>

#include "input/key_place.h"

namespace input {

class KeyState {
 public:
  bool IsDown(KeyPlace key) const { return held_[IndexOf(key)]; }
  void Press(KeyPlace key) { held_.set(IndexOf(key)); }

  friend bool operator==(const KeyState&, const KeyState&) = default;

 private:
  std::bitset<kKeyPlaceCount> held_;
};

}  // namespace input
