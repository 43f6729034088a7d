// gridbrawl-lobby-load: simulated hosts and joiners on loopback against running lobbies, and a table
// of what each lobby did. Status 0 when every room was opened, held and joined; 1 when some were not
// (the table still comes, and the first refusal of each lobby on standard error); 2 on a bad command.

#include <sodium.h>

#include <iostream>
#include <string>

#include "load_fleet.h"
#include "load_options.h"
#include "load_report.h"

int main(int argc, char** argv) {
  lobby_load::LoadOptions options;
  std::string error;
  if (!lobby_load::ReadLoadOptions(argc, argv, options, error)) {
    std::cerr << "gridbrawl-lobby-load: " << error << "\n" << lobby_load::LoadUsage();
    return 2;
  }
  if (options.help) {
    std::cout << lobby_load::LoadUsage();
    return 0;
  }
  if (sodium_init() < 0) {
    std::cerr << "gridbrawl-lobby-load: libsodium cannot start\n";
    return 1;
  }
  lobby_load::LoadFleet fleet(options);
  const bool ran = fleet.Run(error);
  for (const std::string& phase : fleet.Phases()) std::cerr << "gridbrawl-lobby-load: " << phase << "\n";
  if (!ran) std::cerr << "gridbrawl-lobby-load: " << error << "\n";
  if (options.header) std::cout << lobby_load::TableHeader();
  bool allPaired = ran;
  for (std::size_t i = 0; i < fleet.Figures().size(); ++i) {
    const lobby_load::LobbyFigures& figures = fleet.Figures()[i];
    std::cout << lobby_load::TableRow(options.rooms, options.spectators, i, figures);
    allPaired = allPaired && lobby_load::AllPaired(figures);
    if (!figures.firstFailure.empty()) {
      std::cerr << "gridbrawl-lobby-load: lobby " << i + 1 << ": " << figures.failed << " failed, the first "
                << figures.firstFailure << "\n";
    }
  }
  std::cout.flush();
  return allPaired ? 0 : 1;
}
