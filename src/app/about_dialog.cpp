// The About box is its template and nothing more.
#include "app/about_dialog.h"

#include "app/game_resources.h"

AboutDialog::AboutDialog() : ui::Dialog(resources::kAboutBox) {}
