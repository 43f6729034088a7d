// The How to play page: its template, and the players' keys written into it.
#include "app/how_to_play_dialog.h"

#include "app/game_resources.h"
#include "input/key_names.h"

// The dialog keeps its own copy of the bindings, so the page shows the keys as they stood when it
// was made.
HowToPlayDialog::HowToPlayDialog(const input::KeyBindings& keys) : ui::Dialog(resources::kHowToPlayBox), keys_(keys) {}

bool HowToPlayDialog::OnOpen() {
  ui::Dialog::OnOpen();
  const int lines[] = {resources::kHowToPlayPlayer1Keys, resources::kHowToPlayPlayer2Keys};
  for (int player = 0; player < 2; ++player) {
    // A label the template lacks is passed over, and the other player's line is still written.
    if (ui::Window* line = GetDlgItem(lines[player])) line->SetWindowText(KeysLine(keys_, player));
  }
  return true;
}

// Players count from 0 here and from 1 on the page: player 0 gives "Player 1: ".
std::string HowToPlayDialog::KeysLine(const input::KeyBindings& keys, int player) {
  using input::Command;
  // Only the four driving keys use the short names; the kick key is written with KeyName.
  const auto shortName = [&](Command command) { return input::ShortKeyName(keys.KeyOf(player, command)); };
  return "Player " + std::to_string(player + 1) + ": " + shortName(Command::Forward) + " forward, " +
         shortName(Command::Backward) + " backward, " + shortName(Command::Left) + " and " +
         shortName(Command::Right) + " turn, " + input::KeyName(keys.KeyOf(player, Command::Kick)) + " kicks";
}
