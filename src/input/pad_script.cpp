// Pad scripts, line by line and item by item.
#include "input/pad_script.h"

#include <charconv>
#include <limits>

namespace input {
namespace {

// The pad's buttons by their names in a script.
struct Button {
  std::string_view name;
  // A pointer to member lets ReadItem and At share one table: a button added to kButtons is both
  // parsed and merged.
  bool PadState::*held;
};

constexpr Button kButtons[] = {
    {"UP", &PadState::up},       {"DOWN", &PadState::down}, {"LEFT", &PadState::left},
    {"RIGHT", &PadState::right}, {"A", &PadState::a},       {"RB", &PadState::rightShoulder},
    {"START", &PadState::start},
};

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Blank parts are dropped and the rest trimmed, so empty lines, repeated spaces and carriage
// returns do no harm. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find_first_of(separators);
    if (!Trim(text.substr(0, end)).empty()) parts.push_back(Trim(text.substr(0, end)));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

template <typename Number>
bool ReadNumber(std::string_view text, Number minimum, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12x" stops early and fails, as do empty text and a value
  // too large for Number. value may have been written even when the result is false.
  return result.ec == std::errc() && result.ptr == end && value >= minimum;
}

bool ReadTicks(std::string_view text, int& from, int& to) {
  const std::size_t dash = text.find('-');
  // Without a dash, substr(0, npos) is the whole text, so "30" gives from = to = 30.
  if (!ReadNumber(text.substr(0, dash), 0, from)) return false;
  to = from;
  // from serves as the minimum for to, so "30-40" is accepted and "40-30" is refused.
  return dash == std::string_view::npos || (ReadNumber(text.substr(dash + 1), from, to));
}

bool ReadStick(std::string_view text, PadState& held) {
  const std::size_t comma = text.find(',');
  constexpr std::int16_t kLeast = std::numeric_limits<std::int16_t>::min();
  // Reading straight into 16-bit fields makes from_chars reject values outside -32768 to 32767.
  // The pair must contain no space, since the line has already been split at spaces.
  return comma != std::string_view::npos && ReadNumber(text.substr(0, comma), kLeast, held.stickX) &&
         ReadNumber(text.substr(comma + 1), kLeast, held.stickY);
}

bool ReadItem(std::string_view item, PadScript::Step& step, bool& movesStick) {
  if (item.starts_with("STICK=")) {
    movesStick = ReadStick(item.substr(6), step.held);
    return movesStick;
  }
  if (item == "PLUG" || item == "UNPLUG") {
    (item == "PLUG" ? step.plug : step.unplug) = true;
    return true;
  }
  for (const Button& button : kButtons) {
    if (item != button.name) continue;
    step.held.*button.held = true;
    return true;
  }
  return false;
}

}  // namespace

// Builds the script in a local object and assigns out only at the end, so a bad line leaves out
// untouched. Lines end at a semicolon or a newline, and their order is kept because At depends on
// it.
bool PadScript::Parse(std::string_view text, PadScript& out, std::string& error) {
  PadScript script;
  for (std::string_view lineText : Split(text, ";\n")) {
    const std::vector<std::string_view> words = Split(lineText, " \t");
    Line line;
    // words[0] exists because Split returns only parts with something other than blanks in them.
    if (!ReadTicks(words[0], line.from, line.to)) {
      error = "\"" + std::string(lineText) + "\": expected FROM or FROM-TO, ticks from 0";
      return false;
    }
    if (words.size() < 2) {
      error = "\"" + std::string(lineText) + "\": nothing happens";
      return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (!ReadItem(words[i], line.step, line.movesStick)) {
        error = "\"" + std::string(lineText) + "\": " + std::string(words[i]) +
                " is none of PLUG UNPLUG UP DOWN LEFT RIGHT A RB START STICK=X,Y";
        return false;
      }
    }
    script.lines_.push_back(line);
  }
  out = std::move(script);
  return true;
}

// Works out the state from all lines that cover the tick and keeps nothing between calls, so ticks
// can be asked for in any order.
PadScript::Step PadScript::At(int tick) const {
  Step at;
  for (const Line& line : lines_) {
    if (tick < line.from || tick > line.to) continue;
    const PadState& held = line.step.held;
    // Plugging and unplugging are events, not held states: "10-20 PLUG A" plugs in at tick 10
    // only, while A stays held from 10 through 20.
    at.plug = at.plug || (line.step.plug && tick == line.from);
    at.unplug = at.unplug || (line.step.unplug && tick == line.from);
    // Buttons of overlapping lines add up; one line cannot release what another holds.
    for (const Button& button : kButtons) at.held.*button.held = at.held.*button.held || held.*button.held;
    // The stick is replaced, not added, so the last covering line that sets it wins. The flag
    // separates STICK=0,0, which centres the stick, from a line that leaves it alone.
    if (line.movesStick) {
      at.held.stickX = held.stickX;
      at.held.stickY = held.stickY;
    }
  }
  return at;
}

}  // namespace input
