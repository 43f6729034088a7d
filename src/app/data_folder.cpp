// Finding the game's data folder.
#include "app/data_folder.h"

#include <system_error>

namespace {

// Finds the folder with the game's pictures and sounds and makes it the process's current folder.
// The candidates are a path worked out from the running binary's own location and a path fixed at
// compile time. The search tests the current folder first, then the candidates in turn, and notes
// each one so that a failure can be reported with the whole list. The file system calls take an
// error_code, so an unreadable folder counts as not found and does not throw.
std::filesystem::path BinaryFolder() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : binary.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

bool HoldsGameData(const std::filesystem::path& folder) {
  return IsFolder(folder / "Textures") || IsFolder(folder / "sound");
}

std::vector<std::filesystem::path> ConfiguredDataFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path binary = BinaryFolder();
  // Normalising works on the text alone: /opt/g/bin joined with ../share would become /opt/g/share
  // without a look at the disk.
  if (!binary.empty()) folders.push_back((binary / GB_INSTALLED_DATA_FROM_BINARY).lexically_normal());
  folders.emplace_back(GB_SOURCE_DATA_DIR);
  return folders;
}

DataFolderSearch EnterDataFolder(const std::vector<std::filesystem::path>& candidates) {
  DataFolderSearch search;
  std::error_code error;
  search.lookedIn.push_back(std::filesystem::current_path(error));
  if (HoldsGameData(".")) {
    search.found = true;
    return search;
  }
  for (const std::filesystem::path& folder : candidates) {
    search.lookedIn.push_back(folder);
    if (!HoldsGameData(folder)) continue;
    // A folder that holds data but cannot be entered is passed over, and the search goes on with
    // the next candidate.
    std::filesystem::current_path(folder, error);
    if (!error) {
      search.found = true;
      return search;
    }
  }
  return search;
}

std::string NoDataFolderMessage(const DataFolderSearch& search) {
  std::string text = "The game's pictures and sounds (its folders Textures and sound) are in none of these folders:\n";
  for (const std::filesystem::path& folder : search.lookedIn) text += "  " + folder.string() + "\n";
  return text +
         "Start the game from the folder that holds them (in the source tree: cd assets && ../build/gridbrawl),\n"
         "or start the installed game with the command gridbrawl.";
}
