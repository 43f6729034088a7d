// What keeps the game from looking right, said once as it starts: no data folder, no font for its texts.
#pragma once

#include <string_view>

#include "app/data_folder.h"

// On standard error, and in a message box where the window layer can show one.
void ReportStartUpProblem(std::string_view text);
// Needs the window layer started (the font check opens the dialog font).
void ReportStartUpProblems(const DataFolderSearch& dataFolder);
