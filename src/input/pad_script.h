// A pad made up for tests: when it is plugged in and out, and what it holds tick by tick.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/pad_commands.h"

namespace input {

// Lines "FROM[-TO] ITEM..." apart by ';' or a new line, ticks counted from 0: PLUG and UNPLUG at FROM;
// held over FROM to TO the d-pad's UP DOWN LEFT RIGHT, the buttons A RB START, and STICK=X,Y.
class PadScript {
 public:
  struct Step {
    bool plug = false;
    bool unplug = false;
    PadState held;
  };

  // False with the bad line and why.
  static bool Parse(std::string_view text, PadScript& out, std::string& error);
  // What happens at this tick: everything the lines that cover it hold, the last stick given.
  Step At(int tick) const;

 private:
  struct Line {
    int from = 0;
    int to = 0;
    Step step;
    bool movesStick = false;
  };

  std::vector<Line> lines_;
};

}  // namespace input
