// Start-up problems, reported before the game window opens.
#include "app/start_up_report.h"

#include <cstdio>
#include <string>

#include "app/game_resources.h"
#include "report/process_messages.h"
#include "platform/ui/font.h"

// Writes each problem to standard error before its box, so the words are already out when the box
// is asked for; the data folder and font checks both report through here.
void ReportStartUpProblem(std::string_view text) {
  // A string_view need not end in a null character, which %s relies on.
  const std::string line(text);
  std::fprintf(stderr, "gridbrawl: %s\n", line.c_str());
  report::ShowMessageBox(nullptr, line, resources::kAppTitle, report::MessageIcon::Stop);
}

// Neither check stops the other: with both folder and font missing, two reports follow, folder
// first.
void ReportStartUpProblems(const DataFolderSearch& dataFolder) {
  if (!dataFolder.found) ReportStartUpProblem(NoDataFolderMessage(dataFolder));
  if (!ui::DialogFontAvailable()) {
    ReportStartUpProblem(std::string("No font was found for the game's texts (fontconfig has none for \"") +
                         ui::kDialogFontFamily +
                         "\"):\nthe buttons, the scores and the key legend show no words.\n"
                         "Install the font: Debian's fonts-dejavu-extra (tools/install-deps.sh installs it).");
  }
}
