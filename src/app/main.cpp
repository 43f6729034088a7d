// Starts Gridbrawl: SDL's window layer, the SDL graphics, keyboard and sound, then the game's dialog.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_resources.h"
#include "app/lobby_room.h"
#include "app/start_up_report.h"
#include "cli/shared_options.h"
#include "audio/sample_player.h"
#include "base/version.h"
#include "game/random_generator.h"
#include "net/room_code.h"
#include "replay/match_setting.h"
#include "replay/replay_file.h"
#include "replay/replay_writer.h"
#include "platform/png/png_cache.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/input/sdl_input_system.h"
#include "platform/input/sdl_keyboard.h"
#include "platform/input/virtual_pad.h"
#include "platform/files/settings_path.h"
#include "platform/audio/sdl_sample_player.h"
#include "platform/net/enet_transport.h"
#include "platform/ui/font.h"
#include "platform/ui/dialog_message_sink.h"
#include "platform/ui/window_system.h"
#include "gfx/texture_files.h"
#include "report/process_messages.h"

namespace {

// The one sound slow to decode (some 40 s of MP3), under the name the world loads it by; the rest
// load in no time when they are asked for.
constexpr const char* kSlowSounds[] = {"sound/back.mp3", nullptr};

// fontconfig reads its whole configuration on the first lookup; a worker pays for that while SDL
// starts, and the window's own lookup finds it loaded. Nothing when no thread can be had.
std::future<std::string> StartFontLookup() {
  try {
    return std::async(std::launch::async, ui::FindFontFile, ui::kDialogFontFamily);
  } catch (const std::system_error&) {
    return {};
  }
}

OnlinePlan OnlinePlanFrom(const GameOptions& options, std::uint64_t seed, const std::string& recordPath) {
  OnlinePlan online;
  online.side = options.host ? net::Side::Host : net::Side::Joiner;
  online.host = options.joinHost;
  online.port = options.port;
  online.inputDelay = options.inputDelay;
  online.seed = seed;
  online.recordPath = recordPath;
  online.publicName = options.publicName;
  return online;
}

// ENet: the host listens on its port, the joiner starts connecting to the host.
std::unique_ptr<net::Transport> OpenConnection(const OnlinePlan& plan, std::string& error) {
  if (plan.side == net::Side::Host) return platform::EnetTransport::Listen(plan.port, error);
  return platform::EnetTransport::Connect(plan.host, plan.port, error);
}

// The lobby's part before the window: a host's room kept while the game runs, or why it failed.
struct LobbyStep {
  std::shared_ptr<platform::IceLink> roomKeeper;
  std::string error;
};

// Through a lobby, named on the command line or in the settings file: a joiner's code must look like one
// for the settings file's lobby to be used, so --join HOST still joins directly.
void UseLobby(const GameOptions& options, MatchPlan& plan, LobbyStep& step) {
  if (!plan.online) return;
  const std::string lobby = options.lobby.empty() ? ConfiguredLobby(platform::SettingsPath()) : options.lobby;
  std::string code;
  if (lobby.empty() && !options.publicName.empty()) {
    step.error = cli::kPublicWithoutLobbyHost;
    std::fprintf(stderr, "gridbrawl: %s\n", step.error.c_str());
  }
  if (lobby.empty()) return;
  if (options.lobby.empty() && !options.host && !net::ReadRoomCode(options.joinHost, code)) return;
  if (PrepareLobbyRoom(lobby, *plan.online, step.roomKeeper, step.error)) return;
  std::fprintf(stderr, "gridbrawl: %s\n", step.error.c_str());
}

// The command line into a plan for the match; false with the exit status when the game should not start.
bool PlanMatch(int argc, char** argv, MatchPlan& plan, LobbyStep& lobby, int& status) {
  GameOptions options;
  std::string error;
  status = 0;
  if (!ParseGameCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "gridbrawl: %s\n", error.c_str());
    status = 2;
    return false;
  }
  if (options.help || options.version) {
    std::fputs(options.help ? GameUsage().c_str() : (std::string(kGameName) + " " + kGameVersion + "\n").c_str(),
               stdout);
    return false;
  }
  plan.seed = ClockSeed();
  // The game may move into its data folder before the replay is written: the path is fixed now.
  if (!options.recordPath.empty()) plan.recordPath = std::filesystem::absolute(options.recordPath).string();
  // Refused now, before any window: a recording that cannot be kept would lose the whole match.
  if (!plan.recordPath.empty() && !replay::CheckRecordPath(plan.recordPath, error)) {
    std::fprintf(stderr, "gridbrawl: %s\n", error.c_str());
    status = 2;
    return false;
  }
  plan.computer = options.computer;
  if (!options.player2Program.empty()) plan.player2Program = std::filesystem::absolute(options.player2Program).string();
  if (options.host || !options.joinHost.empty()) plan.online = OnlinePlanFrom(options, plan.seed, plan.recordPath);
  UseLobby(options, plan, lobby);
  if (!options.watchCode.empty()) {
    const std::string watchLobby = options.lobby.empty() ? ConfiguredLobby(platform::SettingsPath()) : options.lobby;
    if (watchLobby.empty()) {
      std::fprintf(stderr, "gridbrawl: --watch needs --lobby HOST or a lobby in the settings file\n");
      status = 2;
      return false;
    }
    plan.watch = WatchPlan{watchLobby, options.watchCode, plan.recordPath};
  }
  if (options.replayPath.empty()) return true;
  replay::Replay recorded;
  if (!replay::ReadFile(options.replayPath, recorded, error) ||
      !replay::ParseSettings(recorded.settings, plan.settings, error)) {
    std::fprintf(stderr, "gridbrawl: %s\n", error.c_str());
    status = 2;
    return false;
  }
  plan.replay = std::move(recorded);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  MatchPlan plan;
  LobbyStep lobby;
  if (int status = 0; !PlanMatch(argc, argv, plan, lobby, status)) return status;
  // Then, before anything else: every picture and sound is read by its name relative to the current folder.
  const DataFolderSearch dataFolder = EnterDataFolder(ConfiguredDataFolders());
  ui::WindowSystem& windows = ui::WindowSystem::Get();
  // SDL connects to D-Bus as its event layer starts and may fork a helper for that; a child forked
  // while another thread holds an allocator lock can hang before its exec. So the workers start
  // only then: the pictures decode while the rest of SDL starts and the window opens.
  const bool display = windows.StartEvents();
  std::future<std::string> fontLookup;
  if (display) {
    platform::PrefetchPngFiles(TextureFiles);
    fontLookup = StartFontLookup();
  }
  const bool started = display && windows.Startup();
  // Done before any window looks up its font, so fontconfig is never used from two threads at once.
  if (fontLookup.valid()) fontLookup.wait();
  if (!started) {
    ui::ReleaseFontLookup();
    std::fprintf(stderr, "gridbrawl: no display to open the game window on: %s\n", SDL_GetError());
    return 1;
  }
  ui::ResourceSet::Install(&resources::GameResources());
  ui::DialogMessageSink messageBoxes;
  report::SetMessageSink(&messageBoxes);
  ReportStartUpProblems(dataFolder);

  platform::SdlSamplePlayer samplePlayer;
  samplePlayer.Prepare(audio::kDefaultOutputDevice, audio::kOutputFrequency, kSlowSounds);
  GameServices services;
  services.createInputSystem = [] { return std::make_unique<platform::SdlInputSystem>(); };
  services.samplePlayer = &samplePlayer;
  services.plan = std::move(plan);
  services.createPads = [] { return platform::CreateGamepads(); };
  services.heldKeys = [] { return platform::HeldKeysOf(platform::SdlHeldKeys()); };
  services.settingsPath = platform::SettingsPath();
  services.openConnection = OpenConnection;
  if (lobby.roomKeeper) services.listedProgress = lobby.roomKeeper->Progress();
  services.createGraphics = platform::CreateSdlGraphics;
  int status = 0;
  if (!lobby.error.empty()) {
    // Told in a box too, for a player who started the game from a launcher: the match cannot start.
    report::ShowMessageBox(nullptr, lobby.error, resources::kAppTitle, report::MessageIcon::Stop);
    status = 1;
  } else {
    GameApp app(services);
    app.InitInstance();
    status = app.ExitStatus();
  }
  report::SetMessageSink(nullptr);
  windows.Shutdown();
  SDL_Quit();
  return status;
}
