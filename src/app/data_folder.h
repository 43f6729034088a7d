// Where the game reads Textures/ and sound/: the current folder, else the data folder its build or install set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DataFolderSearch {
  std::vector<std::filesystem::path> lookedIn;  // in the order tried, the current folder first
  bool found = false;
};

// Whether folder holds the game's data: its Textures/ or its sound/ folder.
bool HoldsGameData(const std::filesystem::path& folder);
// The folders the build and the install configured, in the order to try them: the installed game's
// data beside its binary, then the source tree's assets/ of the build.
std::vector<std::filesystem::path> ConfiguredDataFolders();
// Stays in the current folder when it holds the game's data, else makes the first of candidates that
// does the current folder: the game names its files relative to it.
DataFolderSearch EnterDataFolder(const std::vector<std::filesystem::path>& candidates);
// For a search that found nothing: where it looked and how to start the game.
std::string NoDataFolderMessage(const DataFolderSearch& search);
