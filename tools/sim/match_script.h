// The simulator's input script: per range of ticks, the keys held and the control-panel actions.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "game/commands.h"

namespace sim {

class MatchScript {
 public:
  // Reads the whole script; on failure error names the line and the problem, and nothing is kept.
  bool Parse(std::istream& in, std::string& error);
  // The record of one tick: the keys as the default bindings read them, the actions in script order.
  TickCommands At(int tick) const;
  bool Empty() const { return rules_.empty(); }

 private:
  struct Rule {
    int from = 0;
    int to = 0;
    PlayerCommands players[2];
    std::vector<PanelAction> actions;
    bool noKeys = false;
  };
  static bool ParseLine(const std::string& line, Rule& rule, bool& blank, std::string& error);
  static bool ParseRange(const std::string& word, Rule& rule, std::string& error);
  static bool ParseItem(const std::string& word, Rule& rule, std::string& error);

  std::vector<Rule> rules_;
};

}  // namespace sim
