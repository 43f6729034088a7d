// The menu's four entries for player 2 and the computer that answers them.
#include "app/computer_opponent.h"

#include "app/game_resources.h"
#include "game/world.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource_set.h"

namespace {

// Lets the menu decide who drives player 2 and adds that computer's keys to each tick's commands.
// Choose keeps level_ and the seat in step, and the check marks are derived from level_ alone.
constexpr int kPlayer2 = 1;

// No level stands for the keyboard.
struct DriverEntry {
  unsigned command;
  unsigned text;
  std::optional<computer::Level> level;
};

constexpr DriverEntry kEntries[] = {
    {resources::kPlayer2KeyboardCommand, resources::kPlayer2KeyboardText, std::nullopt},
    {resources::kPlayer2EasyCommand, resources::kPlayer2EasyText, computer::Level::Easy},
    {resources::kPlayer2NormalCommand, resources::kPlayer2NormalText, computer::Level::Normal},
    {resources::kPlayer2HardCommand, resources::kPlayer2HardText, computer::Level::Hard},
};

}  // namespace

ComputerOpponent::ComputerOpponent(std::optional<computer::Level> level, std::uint64_t seed) : seats_(seed) {
  Choose(level);
}

void ComputerOpponent::AddMenuEntries(ui::Menu& menu) const {
  menu.AppendSeparator();
  for (const DriverEntry& entry : kEntries) {
    menu.AppendEntry(entry.command, ui::ResourceSet::Current().LoadString(entry.text));
  }
  CheckEntries(menu);
}

// Returns false for an id that is not one of the four entries and changes nothing then.
bool ComputerOpponent::OnCommand(unsigned id, ui::Menu& menu) {
  for (const DriverEntry& entry : kEntries) {
    if (entry.command != id) continue;
    Choose(entry.level);
    CheckEntries(menu);
    return true;
  }
  return false;
}

void ComputerOpponent::Drive(const World& world, TickCommands& commands) {
  // With nobody seated, the commands stay as they came and the cost of saving the world is spared.
  if (!seats_.Any()) return;
  world.SaveState(state_);
  seats_.Drive(state_, commands);
}

// A new choice seats a new computer, or nobody: it remembers nothing of a match it did not watch.
void ComputerOpponent::Choose(std::optional<computer::Level> level) {
  level_ = level;
  seats_.Seat(kPlayer2, level);
}

void ComputerOpponent::CheckEntries(ui::Menu& menu) const {
  // Two empty optionals compare equal, so the keyboard entry is checked when no computer plays.
  // The levels differ, so exactly one entry is marked.
  for (const DriverEntry& entry : kEntries) menu.SetChecked(entry.command, entry.level == level_);
}
