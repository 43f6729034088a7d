// Script lines "FROM[-TO] ITEM..." with '#' comments; several lines may cover one tick.
#include "match_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

#include "base/number_parse.h"
#include "input/script_keys.h"

namespace sim {
namespace {

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char above 0x7F can give.
std::string Upper(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
  return word;
}

}  // namespace

bool MatchScript::ParseRange(const std::string& word, Rule& rule, std::string& error) {
  // The search starts at the second character, so a leading minus stays with its number: "-5" is
  // read whole instead of as a range with an empty FROM.
  std::size_t dash = word.find('-', 1);
  std::string_view text(word);
  // Without a dash both texts are the whole word, so "40" gives 40 to 40, while "10-20" splits
  // into 10 and 20.
  std::string_view fromText = dash == std::string::npos ? text : text.substr(0, dash);
  std::string_view toText = dash == std::string::npos ? text : text.substr(dash + 1);
  if (!ParseInt(fromText, rule.from) || !ParseInt(toText, rule.to)) {
    error = "expected a tick or FROM-TO range, got '" + word + "'";
    return false;
  }
  if (rule.from < 0 || rule.to < rule.from) {
    error = "bad tick range '" + word + "' (ticks count from 0 and TO may not be below FROM)";
    return false;
  }
  return true;
}

bool MatchScript::ParseItem(const std::string& word, Rule& rule, std::string& error) {
  if (const input::ScriptKey* key = input::FindScriptKey(word)) {
    rule.players[key->player].*key->command = true;
    return true;
  }
  std::string item = Upper(word);
  if (item == "PAUSE") {
    rule.actions.push_back(PanelAction::Pause);
  } else if (item == "RESTART") {
    rule.actions.push_back(PanelAction::Restart);
  } else if (item == "SOUND") {
    rule.actions.push_back(PanelAction::Sound);
  } else if (item == "NOKEYS") {
    rule.noKeys = true;
  } else {
    error = "unknown item '" + word + "' (keys W A S D LCTRL UP DOWN LEFT RIGHT RCTRL, actions PAUSE RESTART SOUND NOKEYS)";
    return false;
  }
  return true;
}

bool MatchScript::ParseLine(const std::string& line, Rule& rule, bool& blank, std::string& error) {
  // With no '#' find returns npos, and substr then takes the whole line.
  std::istringstream words(line.substr(0, line.find('#')));
  std::string word;
  blank = !(words >> word);
  if (blank) return true;
  if (!ParseRange(word, rule, error)) return false;
  bool anyItem = false;
  while (words >> word) {
    if (!ParseItem(word, rule, error)) return false;
    anyItem = true;
  }
  if (!anyItem) {
    error = "no keys or actions after the tick range";
    return false;
  }
  return true;
}

// Rules gather in a local list and replace rules_ only once the whole stream has been read, so a
// failure leaves the object as it was. Line numbers count from 1 and include blank and comment
// lines.
bool MatchScript::Parse(std::istream& in, std::string& error) {
  std::vector<Rule> rules;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    Rule rule;
    bool blank = false;
    std::string problem;
    if (!ParseLine(line, rule, blank, problem)) {
      error = "script line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (!blank) rules.push_back(std::move(rule));
  }
  // getline stops in the same way at the end of the input and on a read error; bad() tells the two
  // apart.
  if (in.bad()) {
    error = "the script could not be read";
    return false;
  }
  rules_ = std::move(rules);
  return true;
}

// Scans all rules and merges those whose range, both ends included, holds the tick. With "1-10 W"
// and "5-8 A", tick 6 takes from both lines and tick 9 from the first alone.
TickCommands MatchScript::At(int tick) const {
  TickCommands commands;
  for (const Rule& rule : rules_) {
    if (tick < rule.from || tick > rule.to) continue;
    for (int p = 0; p < 2; ++p) commands.players[p] = HeldByEither(commands.players[p], rule.players[p]);
    // An action is added on every tick of its range: "3-5 PAUSE" gives one at ticks 3, 4 and 5. A
    // single press needs a single tick.
    for (PanelAction action : rule.actions) commands.panel.Add(action);
    commands.keyboardFailed = commands.keyboardFailed || rule.noKeys;
  }
  return commands;
}

}  // namespace sim
