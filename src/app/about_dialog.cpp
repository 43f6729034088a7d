// The About box: its template, and its way to the How to play page.
#include "app/about_dialog.h"

#include <utility>

#include "app/game_resources.h"

AboutDialog::AboutDialog(std::function<void()> howToPlay)
    : ui::Dialog(resources::kAboutBox), howToPlay_(std::move(howToPlay)) {}

void AboutDialog::OnCommand(int id, int notifyCode) {
  if (id == resources::kHowToPlayButton && notifyCode == ui::kBnClicked) {
    if (howToPlay_) howToPlay_();
    return;
  }
  ui::Dialog::OnCommand(id, notifyCode);
}
