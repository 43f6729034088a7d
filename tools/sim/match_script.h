// The simulator's input script: per range of ticks, the keys held and the control-panel actions.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "game/key_state.h"

namespace sim {

enum class PanelAction { Pause, Restart, Sound };

// What one tick gets from the script.
struct TickInput {
  KeyState keys{};
  bool keyboardFails = false;
  std::vector<PanelAction> actions;  // in script order, carried out before the tick
};

class MatchScript {
 public:
  // Reads the whole script; on failure error names the line and the problem, and nothing is kept.
  bool Parse(std::istream& in, std::string& error);
  TickInput At(int tick) const;
  bool Empty() const { return rules_.empty(); }

 private:
  struct Rule {
    int from = 0;
    int to = 0;
    std::vector<int> keys;
    std::vector<PanelAction> actions;
    bool noKeys = false;
  };
  static bool ParseLine(const std::string& line, Rule& rule, bool& blank, std::string& error);
  static bool ParseRange(const std::string& word, Rule& rule, std::string& error);
  static bool ParseItem(const std::string& word, Rule& rule, std::string& error);

  std::vector<Rule> rules_;
};

}  // namespace sim
