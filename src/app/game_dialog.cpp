// The main dialog's start-up in its fixed order, the tick, the About box and the release of the keyboard.
#include "app/game_dialog.h"

#include <cstdio>
#include <utility>

#include "app/about_dialog.h"
#include "app/controls_dialog.h"
#include "app/how_to_play_dialog.h"
#include "app/local_play.h"
#include "app/lobby_room.h"
#include "app/online_dialog.h"
#include "app/public_room_watch.h"
#include "app/online_play.h"
#include "app/player_colours.h"
#include "app/game_resources.h"
#include "app/replay_play.h"
#include "platform/png/png_cache.h"
#include "platform/ui/host_window.h"
#include "platform/ui/painter.h"
#include "platform/ui/window_system.h"
#include "gfx/graphics_host.h"
#include "gfx/texture_files.h"
#include "base/inherited_texts.h"
#include "report/process_messages.h"
#include "rules/match_rules.h"
#include "game/match_state.h"
#include "game/random_generator.h"
#include "net/lobby_message.h"
#include "net/peer_address.h"
#include "net/room_code.h"

namespace {

constexpr unsigned kTickTimer = 0;
// Opens the online dialog again once the tick's event is over: a timer's event does not come again
// while it runs, and the dialog needs the tick going under it.
constexpr unsigned kOfferTimer = 1;
// As short as it can be: the timer only serves to leave the present event before the dialog opens.
constexpr unsigned kOfferMs = 1;

constexpr const char* kPaused = "PAUSED";

void ShowAppMessage(ui::Window* owner, const char* text) {
  report::ShowMessageBox(owner, text, resources::kAppTitle, report::MessageIcon::None);
}

// The way of playing the plan asks for.
std::unique_ptr<MatchDriver> MakeDriver(const GameServices& services, ComputerOpponent& opponent) {
  // The first plan present wins, in the order online, watch, replay; with none of them the match
  // is played locally. Only local play gets the computer opponent.
  const MatchPlan& plan = services.plan;
  if (plan.online) return std::make_unique<OnlinePlay>(*plan.online, services.openConnection);
  if (plan.watch) return std::make_unique<WatchPlay>(*plan.watch);
  if (plan.replay) return std::make_unique<ReplayPlay>(*plan.replay, plan.settings);
  return std::make_unique<LocalPlay>(plan.seed, plan.recordPath, plan.player2Program, opponent);
}

// The key at P's place on the keyboard, as the players' keys are read by their places.
bool IsPauseKey(SDL_Keycode key) { return SDL_GetScancodeFromKey(key) == SDL_SCANCODE_P; }

}  // namespace

// driver_ is built with a reference to opponent_, so opponent_ has to be declared, and thus
// constructed, before driver_ in the class.
GameDialog::GameDialog(const GameServices& services)
    : ui::Dialog(resources::kMainDialog),
      icon(ui::LoadImageResource(resources::kMainIcon)),
      graphicsHost(services.createGraphics),
      sounds(services.samplePlayer, report::ProcessSink()),
      createInputSystem_(services.createInputSystem),
      createPads_(services.createPads),
      heldKeys_(services.heldKeys),
      keySettings_(services.settingsPath),
      opponent_(services.plan.computer, services.plan.seed),
      driver_(MakeDriver(services, opponent_)),
      openConnection_(services.openConnection),
      lobby_(ConfiguredLobby(services.settingsPath)),
      onlineSetup_(PrepareLobbyRoom),
      listedProgress_(services.listedProgress) {}

// The order matters: the keyboard, graphics and view windows must exist before the viewports are
// attached, and StartMatch comes near the end because it uses what the steps before it made.
// Returning false at any step gives up opening the dialog.
bool GameDialog::OnOpen() {
  ui::Dialog::OnOpen();
  AddAboutEntry();
  AddControlsEntry();
  AddHowToPlayEntry();
  AddOnlineEntry();
  AddComputerEntries();
  SetIcons();
  // The game window can be made larger, or full screen with F11 or Alt+Enter, and scales to fit.
  if (Host() != nullptr) Host()->AllowScaling();
  if (!CreateKeyboard()) return false;
  SetIcons();
  if (!StartGraphics()) return false;
  if (!CreateViewWindows()) return false;
  fieldView.SetClearColor(0, 0, 0.1f);
  player1View.SetClearColor(0, 0, 0.1f);
  player2View.SetClearColor(0, 0, 0.1f);
  // The three views load the same pictures: have them decoding side by side (nothing to do when
  // main started that already); a view then waits only for the picture it needs next.
  platform::PrefetchPngFiles(TextureFiles);
  if (!AttachViewports()) return false;
  SetCameras();
  // The field view gets both player views as its left and right neighbours, so they must live as
  // long as it does.
  fieldView.SetLeftView(&player1View);
  fieldView.SetRightView(&player2View);
  CreateControlDialog(this, resources::kControlPanelPlaceholder, resources::kControlPanel, &controlPanel);
  // Set after the panel is created and before the timer starts, so no press of Quit or Restart can
  // pass unasked.
  controlPanel.confirmQuit = [this] { return ConfirmLeave(); };
  controlPanel.confirmRestart = [this] { return ConfirmRestart(); };
  // No player is marked as "You" yet; the driver can mark one later through links.markPlayers.
  MarkPlayers(-1);
  // The field's rectangle comes in screen coordinates and is turned into client ones, which both
  // boards are placed by.
  gfx::PixelRect field = fieldWindow.GetWindowRect();
  ScreenToClient(field);
  connection_.Create(this, field);
  statusSign_.Create(this, field);
  fieldView.world = &world;
  player1View.world = &world;
  player2View.world = &world;
  const KeySettings::Settings settings = LoadSettings();
  StartSound(settings.sound);
  // Built from the loaded keys before ShowKeys and StartMatch, which both read keyboardCommands_.
  keyboardCommands_.emplace(keyboard.get(), settings.keys);
  controlPanel.ShowKeys(keyboardCommands_->Bindings());
  ShowLocalKeys();
  // Without a way to make pads the pointer is null, and padCommands_ is still built, as StartMatch
  // dereferences it.
  pads = createPads_ ? createPads_() : nullptr;
  padCommands_.emplace(pads.get());
  // The tick keeps pointers to the world, the field view and the sounds of this dialog. It must
  // exist before StartMatch, which passes its address to the driver.
  tick_.emplace(TickLinks{&world, &fieldView, &sounds, controlPanel.Labels(), [this] { RefreshViews(); }});
  StartMatch();
  PaceTimer(kTickTimerMs);
  return true;
}

void GameDialog::AddAboutEntry() {
  ui::Menu& menu = SystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kAboutEntryText);
  // With no text in the resources the entry is left out, and the separator with it.
  if (text.empty()) return;
  menu.AppendSeparator();
  menu.AppendEntry(resources::kAboutCommand, text);
}

void GameDialog::AddControlsEntry() {
  ui::Menu& menu = SystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kControlsEntryText);
  if (!text.empty()) menu.AppendEntry(resources::kControlsCommand, text);
}

void GameDialog::AddHowToPlayEntry() {
  ui::Menu& menu = SystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kHowToPlayEntryText);
  if (!text.empty()) menu.AppendEntry(resources::kHowToPlayCommand, text);
}

void GameDialog::OpenHowToPlay() {
  // Before the keyboard commands exist, or after ReleaseInput, the page shows the default keys.
  HowToPlayDialog page(keyboardCommands_ ? keyboardCommands_->Bindings() : input::KeyBindings::Defaults());
  page.RunModal();
}

void GameDialog::AddOnlineEntry() {
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kOnlineEntryText);
  if (!text.empty()) SystemMenu().AppendEntry(resources::kOnlineCommand, text);
}

void GameDialog::OpenOnline() {
  // The tick goes on under the open dialog and could ask for it again; the flag lets one in at a
  // time and is cleared when it closes.
  if (std::exchange(onlineDialogOpen_, true)) return;
  // Asked only while the dialog is open.
  PublicRoomWatch publicRooms;
  // The callbacks hold publicRooms by reference, so it is declared first and outlives the dialog.
  // Hosting passes a name and no code, joining a code and no name.
  OnlineDialog dialog(onlineSetup_, lobby_,
                      {[this](const std::string& lobby, const std::string& name) { AskLobby(lobby, std::nullopt, name); },
                       [this](const std::string& lobby, const std::string& code) { AskLobby(lobby, code, ""); },
                       [this](const std::string& lobby, const std::string& code) { return WatchFromDialog(lobby, code); },
                       [&publicRooms](const std::string& lobby) {
                         publicRooms.Follow(lobby);
                         return publicRooms.Latest();
                       }});
  dialog.RunModal();
  onlineDialogOpen_ = false;
}

void GameDialog::AskLobby(const std::string& lobby, const std::optional<std::string>& code,
                          const std::string& publicName) {
  // Asked before anything is kept or started, so Stay leaves the running match and the kept lobby
  // untouched.
  if (!ConfirmLeave()) return;
  KeepLobby(lobby);
  OnlinePlan plan;
  plan.seed = ClockSeed();
  plan.port = net::kDefaultPort;
  plan.publicName = net::SanitisedRoomName(publicName);
  // A code means joining that room; no code means hosting one. The match itself starts later, when
  // OnTimer finds the setup ready.
  if (code) {
    onlineSetup_.Join(lobby, *code, std::move(plan));
  } else {
    onlineSetup_.Host(lobby, std::move(plan));
  }
}

void GameDialog::KeepLobby(const std::string& lobby) {
  if (lobby.empty() || lobby == lobby_) return;
  // Taken for this run first, so a failed save loses it only for the next game. Without a settings
  // file nothing is written and nothing is said.
  lobby_ = lobby;
  std::string error;
  if (!keySettings_.HasFile() || keySettings_.SaveLobby(lobby, error)) return;
  report::ShowMessageBox(this, "The lobby's address is used now but could not be kept for the next game.\n\n" + error,
                         resources::kSettingsCaption, report::MessageIcon::None);
}

void GameDialog::SwitchDriver(std::unique_ptr<MatchDriver> driver) {
  // The old driver leaves and saves its recording before it is replaced, since the assignment
  // below destroys it. A failed save is reported but does not stop the switch.
  driver_->Leave();
  std::string error;
  if (!driver_->SaveRecording(error)) {
    report::ShowMessageBox(this, error, resources::kAppTitle, report::MessageIcon::None);
  }
  // Both machines start from a new world, as a game started with --host or --join does.
  MatchState fresh;
  // The state of a newly made world is copied into the existing one, because the views, the tick
  // and the driver links hold its address and it cannot be replaced.
  World().SaveState(fresh);
  world.RestoreState(fresh);
  driver_ = std::move(driver);
  // Which keys are shown depends on the driver, so this follows the assignment.
  ShowLocalKeys();
}

void GameDialog::StartOnline(OnlineSetup::Ready ready) {
  auto online = std::make_unique<OnlinePlay>(std::move(ready.plan), openConnection_);
  // Kept as a plain pointer for FollowOnline; driver_ owns the object. It is stored only after the
  // switch, once driver_ holds the new match.
  OnlinePlay* played = online.get();
  SwitchDriver(std::move(online));
  // The keeper is moved in before its progress is fetched from it. A match without a keeper has no
  // progress to tell, which TellListedProgress takes as nothing to do.
  roomKeeper_ = std::move(ready.keeper);
  listedProgress_ = roomKeeper_ ? roomKeeper_->Progress() : nullptr;
  // The playing time counts from nothing for the new match.
  listedSince_.reset();
  onlineFromDialog_ = played;
  StartMatch(true);
}

bool GameDialog::WatchFromDialog(const std::string& lobby, const std::string& typedCode) {
  std::string code;
  // The first fault found is the one told: an empty lobby, then a code that cannot be read.
  // ReadRoomCode also fills code in the form the plan is given.
  const char* missing = lobby.empty() ? "Give the lobby's address to watch a match through."
                        : !net::ReadRoomCode(typedCode, code) ? "Type the code of the room to watch, such as K7M-Q2P."
                                                              : nullptr;
  if (missing != nullptr) {
    report::ShowMessageBox(this, missing, resources::kAppTitle, report::MessageIcon::None);
    return false;
  }
  // False keeps the present match; by here the input is known to be usable, so the question is not
  // asked for nothing.
  if (!ConfirmLeave()) return false;
  KeepLobby(lobby);
  SwitchDriver(std::make_unique<WatchPlay>(WatchPlan{lobby, code, ""}));
  roomKeeper_.reset();
  listedProgress_ = nullptr;
  // The switch has destroyed any earlier online match, so the pointer to it must go, or
  // FollowOnline would read a dead object.
  onlineFromDialog_ = nullptr;
  StartMatch(true);
  return true;
}

void GameDialog::FollowOnline() {
  // Null while no online match was started from the dialog, and also while that match has not
  // opened its game yet.
  const OnlineGame* game = onlineFromDialog_ != nullptr ? onlineFromDialog_->Game() : nullptr;
  if (game == nullptr) return;
  // Remembered before Follow, so that the change to Ended can be told from having ended earlier.
  // The dialog is thus offered once, and not when the player here left.
  const bool ended = onlineSetup_.GetStage() == OnlineSetup::Stage::Ended;
  onlineSetup_.Follow(game->Session().State(), roomKeeper_ != nullptr && roomKeeper_->Paired(),
                      game->Session().EndMessage());
  if (!ended && onlineSetup_.GetStage() == OnlineSetup::Stage::Ended && game->Session().HowEnded() != net::Ending::LeftHere) {
    offerOnline_ = true;
  }
}

void GameDialog::TellListedProgress() {
  // Time before the match is under way is not counted: listedSince_ is set by the first call that
  // gets past this test.
  if (listedProgress_ == nullptr || !driver_->MatchUnderWay()) return;
  const auto now = std::chrono::steady_clock::now();
  if (!listedSince_) listedSince_ = now;
  // Wall-clock time is divided into whole ticks, a started tick being dropped; it is an elapsed
  // time, not a count of the ticks the world ran.
  const auto playedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - *listedSince_).count();
  listedProgress_->Set(world.score[0], world.score[1], static_cast<int>(playedMs / net::kTickMs));
}

void GameDialog::MarkPlayers(int ownPlayer) {
  ViewWindow* cameras[] = {&player1Window, &player2Window};
  for (int player = 0; player < 2; ++player) {
    const std::string name = "Player " + std::to_string(player + 1);
    cameras[player]->MarkAsPlayers(player_colours::Of(player), player_colours::TextOn(player),
                                   player == ownPlayer ? name + " - You" : name);
  }
}

void GameDialog::ShowLocalKeys() {
  const MatchDriver::KeysAtKeyboard keys = driver_->Keys();
  controlPanel.ShowKeysOf(keys.player1, keys.player2);
}

std::string GameDialog::WhatIsHappening() const {
  // The state behind an open box comes first, then the driver's own words, then the pause; an
  // empty string means there is nothing to tell.
  if (!boxStatus_.empty()) return boxStatus_;
  if (std::string words = driver_->SignWords(); !words.empty()) return words;
  if (world.paused || driver_->Held()) return kPaused;
  return {};
}

void GameDialog::ShowWhatIsHappening() {
  statusSign_.Show(WhatIsHappening());
  controlPanel.ShowPaused(world.paused || driver_->Held());
}

void GameDialog::ShowBoxOverGame(const std::string& text, const char* caption, const std::string& stateBehind) {
  // Set and drawn before the box opens, since the call below returns only when the box is
  // answered. The second update afterwards takes the words down again.
  boxStatus_ = stateBehind;
  RefreshViews();
  ShowWhatIsHappening();
  report::ShowMessageBox(this, text, caption, report::MessageIcon::None);
  boxStatus_.clear();
  ShowWhatIsHappening();
}

bool GameDialog::OnKeyDown(SDL_Keycode key) {
  // P is taken before the driver sees the key, so a driver cannot give it another meaning. Repeats
  // count as handled too.
  if (IsPauseKey(key)) {
    // Held down, the key repeats: one press, one pause.
    if (!std::exchange(pauseKeyHeld_, true)) controlPanel.OnPause();
    return true;
  }
  if (driver_->OnKeyDown(key)) {
    ShowWhatIsHappening();
    return true;
  }
  return ui::Dialog::OnKeyDown(key);
}

// Only the release of P lets the next press pause again.
bool GameDialog::OnKeyUp(SDL_Keycode key) {
  if (!IsPauseKey(key)) return ui::Dialog::OnKeyUp(key);
  pauseKeyHeld_ = false;
  return true;
}

KeySettings::Settings GameDialog::LoadSettings() {
  const KeySettings::Settings settings = keySettings_.LoadAll(settingsProblem_);
  // The problem is kept, not shown: the dialog is still opening here. The first timer event that
  // can run a tick reports it.
  if (!settingsProblem_.empty()) {
    settingsProblem_ +=
        "\n\nThe default keys are used, with Sound on at full volume. The file stays as it is until a key is "
        "changed in Controls, or Sound or the volume on the panel.";
  }
  return settings;
}

void GameDialog::StartSound(const SoundSettings& kept) {
  keptSound_ = kept;
  // The kept settings go in before Init, and the panel is filled after it, so that it shows the
  // sound as Init left it.
  sounds.UseSettings(kept);
  // Without sound the game still runs, with Sound off.
  sounds.Init();
  // Read after Init, so a switch that Init turned off is not taken for the player's choice and
  // written to the settings by KeepSoundSwitch.
  shownSoundSwitch_ = sounds.soundSetting;
  controlPanel.ShowSound(sounds.soundSetting);
  controlPanel.ShowVolume(sounds.Volume());
  controlPanel.volumeChanged = [this](int percent, bool dragEnded) {
    sounds.SetVolume(percent);
    // While the slider is dragged only the loudness follows; the file is written once, when the
    // drag ends.
    if (!dragEnded) return;
    SoundSettings next = keptSound_;
    next.volume = percent;
    KeepSound(next);
  };
}

void GameDialog::KeepSoundSwitch() {
  controlPanel.ShowSound(sounds.soundSetting);
  // Runs after every tick. Comparing with the last switch seen finds a change made by the tick,
  // and only that goes on to be saved.
  if (sounds.soundSetting == shownSoundSwitch_) return;
  shownSoundSwitch_ = sounds.soundSetting;
  SoundSettings next = keptSound_;
  next.on = sounds.soundSetting;
  KeepSound(next);
}

// Written only on a change, and never where there is no settings folder; a failure is told once a game.
void GameDialog::KeepSound(const SoundSettings& next) {
  if (next == keptSound_ || !keySettings_.HasFile()) return;
  std::string error;
  if (keySettings_.SaveSound(next, error)) {
    // Moves on only after a successful save, so a change that failed is tried again the next time
    // it comes.
    keptSound_ = next;
    return;
  }
  // The flag is set as it is tested: the first failure opens the box, later ones in this game pass
  // in silence.
  if (std::exchange(soundNotKeptShown_, true)) return;
  report::ShowMessageBox(this, "The sound settings are used now but could not be kept for the next game.\n\n" + error,
                         resources::kSettingsCaption, report::MessageIcon::None);
}

void GameDialog::ReportSettingsProblem() {
  // The text is emptied as it is handed over, so the next timer event finds nothing left to
  // report.
  ShowBoxOverGame(std::exchange(settingsProblem_, {}), resources::kSettingsCaption,
                  "The settings file could not be used: the default keys play");
}

void GameDialog::OpenControls() {
  if (!keyboardCommands_) return;
  ControlsDialog controls(keyboardCommands_->Bindings(), heldKeys_);
  // The dialog worked on a copy. Cancel, or OK with the same keys, changes nothing and writes no
  // file.
  if (controls.RunModal() != ui::kIdOk || controls.Bindings() == keyboardCommands_->Bindings()) return;
  // The keys take effect and are shown before the save is tried, so they hold for this game even
  // if it fails.
  keyboardCommands_->SetBindings(controls.Bindings());
  controlPanel.ShowKeys(controls.Bindings());
  std::string error;
  if (!keySettings_.Save(controls.Bindings(), error)) {
    report::ShowMessageBox(this, "The new keys are used now but could not be kept for the next game.\n\n" + error,
                           resources::kSettingsCaption, report::MessageIcon::None);
  }
}

void GameDialog::AddComputerEntries() {
  // Asked of the driver the program started with; opponent_ still answers for the commands in
  // OnSysCommand.
  if (driver_->OffersComputer()) opponent_.AddMenuEntries(SystemMenu());
}

void GameDialog::SetIcons() {
  // SDL keeps one icon for both sizes.
  if (Host() != nullptr) Host()->SetIcon(icon.get());
}

bool GameDialog::CreateKeyboard() {
  inputSystem = createInputSystem_ ? createInputSystem_() : nullptr;
  // No input system, or no keyboard from it, ends the start-up after a message; a read that fails
  // later does not.
  if (inputSystem == nullptr) {
    ShowAppMessage(this, texts::kNoInputSystem);
    return false;
  }
  keyboard = inputSystem->CreateKeyboard();
  if (keyboard == nullptr) {
    ShowAppMessage(this, texts::kNoKeyboard);
    return false;
  }
  // Failures here are not fatal: the tick starts the keyboard again whenever a read fails.
  keyboard->FollowWindow(this);
  keyboard->StartReading();
  return true;
}

bool GameDialog::CreateViewWindows() {
  // Stops at the first control that cannot be replaced, and OnOpen then fails.
  return fieldWindow.ReplaceDialogControl(this, resources::kFieldPlaceholder) &&
         player1Window.ReplaceDialogControl(this, resources::kPlayer1Placeholder) &&
         player2Window.ReplaceDialogControl(this, resources::kPlayer2Placeholder);
}

bool GameDialog::StartGraphics() {
  if (!graphicsHost.Startup()) return false;
  // The views share the one graphics host, which has to be started first.
  fieldView.graphicsHost = &graphicsHost;
  player1View.graphicsHost = &graphicsHost;
  player2View.graphicsHost = &graphicsHost;
  return true;
}

bool GameDialog::AttachViewports() {
  return fieldWindow.AttachViewport(&fieldView) && player1Window.AttachViewport(&player1View) &&
         player2Window.AttachViewport(&player2View);
}

void GameDialog::SetCameras() {
  world.zoom = rules::kOpeningZoom;
  // The player views span 10 by 10 units around their middle, the field view 860 by 600 around its
  // own.
  player1View.SetExtents(-5, -5, 5, 5);
  player2View.SetExtents(-5, -5, 5, 5);
  fieldView.SetExtents(-430, -300, 430, 300);
}

void GameDialog::RefreshViews() {
  player1Window.Refresh();
  player2Window.Refresh();
  fieldWindow.Refresh();
}

void GameDialog::StartMatch(bool fromOnlineDialog) {
  // The links hold addresses of this dialog's members, and tick_, keyboardCommands_ and
  // padCommands_ must be filled by now, as they are dereferenced below. The driver must not use
  // them after ReleaseInput has let them go.
  DriverLinks links;
  links.world = &world;
  links.sounds = &sounds;
  links.panel = &controlPanel;
  links.fieldView = &fieldView;
  links.tick = &*tick_;
  links.keyboard = keyboard.get();
  links.keyboardCommands = &*keyboardCommands_;
  links.pads = &*padCommands_;
  links.labels = controlPanel.Labels();
  links.refresh = [this] { RefreshViews(); };
  links.setTitle = [this](const std::string& title) { ShowTitle(title); };
  links.showState = [this] { ShowWhatIsHappening(); };
  links.tell = [this](const std::string& text, const char* caption) {
    report::ShowMessageBox(this, text, caption, report::MessageIcon::None);
  };
  links.tellOverGame = [this](const std::string& text, const char* caption, const std::string& stateBehind) {
    ShowBoxOverGame(text, caption, stateBehind);
  };
  links.markPlayers = [this](int ownPlayer) { MarkPlayers(ownPlayer); };
  // By default a driver that closes ends the program's dialog with cancel, which also makes
  // GameApp release the input.
  links.close = [this] { EndDialog(ui::kIdCancel); };
  links.connection = &connection_;
  if (fromOnlineDialog) {
    // A match from the online dialog must not end the whole game. A failure to start is told to
    // the setup, and the flag brings the dialog back at the end of a tick.
    links.close = [this] {
      // A session that ended is followed in its own words; a connection never opened has none.
      if (onlineFromDialog_ != nullptr && onlineFromDialog_->Game() != nullptr) return;
      onlineSetup_.Stop("The match could not start.");
      offerOnline_ = true;
    };
  }
  driver_->Start(links);
}

bool GameDialog::SaveRecording(std::string& error) { return driver_->SaveRecording(error); }

// What the window loop measured around this timer event, for the tick-timing mode.
TickTiming::Round GameDialog::TimingRound(unsigned id) const {
  const ui::WindowSystem& loop = ui::WindowSystem::Get();
  const ui::WindowSystem::LoopTimes& times = loop.Times();
  // When the loop knows no due time for this timer, the clock's zero point stands in for it.
  return TickTiming::Round{loop.TimerDue(this, id).value_or(TickTiming::Clock::time_point{}), times.waitBegan,
                           times.waitEnded, times.painting, times.presenting};
}

void GameDialog::OnTimer(unsigned id) {
  if (id == kOfferTimer) {
    // Not from inside a box the driver opened: the dialog waits until it is answered.
    if (driverCalls_ > 0) return;
    KillTimer(kOfferTimer);
    OpenOnline();
    return;
  }
  // A tick cannot start inside another (a report box open in it); the presses wait for the next one.
  const bool runs = tick_ && !tick_->IsRunning();
  if (runs && !settingsProblem_.empty()) ReportSettingsProblem();
  if (timing_) timing_->TickBegins(TickTiming::Clock::now(), TimingRound(id));
  // Never while the driver is inside a timer event of its own: it must outlive that.
  if (driverCalls_ == 0) {
    if (std::optional<OnlineSetup::Ready> ready = onlineSetup_.TakeReady()) StartOnline(std::move(*ready));
  }
  ++driverCalls_;
  driver_->OnTimer(runs);
  --driverCalls_;
  FollowOnline();
  TellListedProgress();
  PaceTimer(driver_->TimerPeriodMs());
  // A tick of Sound that could not open the output leaves the box unticked again.
  KeepSoundSwitch();
  ShowWhatIsHappening();
  // An open dialog shows the ending already.
  if (offerOnline_ && onlineDialogOpen_) offerOnline_ = false;
  if (std::exchange(offerOnline_, false)) SetTimer(kOfferTimer, kOfferMs);
  if (!timing_) return;
  timing_->TickEnds(TickTiming::Clock::now());
  if (timing_->Done()) {
    std::printf("%s\n", TickTiming::Format(timing_->Compute()).c_str());
    std::fflush(stdout);
    EndDialog(ui::kIdOk);
  }
}

// The tick timer at another period, set only when it changes.
void GameDialog::PaceTimer(unsigned periodMs) {
  if (periodMs == timerPeriodMs_) return;
  timerPeriodMs_ = periodMs;
  SetTimer(kTickTimer, periodMs);
}

void GameDialog::OnSysCommand(unsigned id, long param) {
  if ((id & 0xFFF0) == resources::kAboutCommand) {
    AboutDialog about([this] { OpenHowToPlay(); });
    about.RunModal();
    return;
  }
  if ((id & 0xFFF0) == resources::kHowToPlayCommand) {
    OpenHowToPlay();
    return;
  }
  if ((id & 0xFFF0) == resources::kControlsCommand) {
    OpenControls();
    return;
  }
  if ((id & 0xFFF0) == resources::kOnlineCommand) {
    OpenOnline();
    return;
  }
  if (opponent_.OnCommand(id, SystemMenu())) {
    ShowLocalKeys();
    return;
  }
  ui::Dialog::OnSysCommand(id, param);
}

void GameDialog::OnHelp() { OnSysCommand(resources::kAboutCommand, 0); }

void GameDialog::OnPaint(ui::Painter& painter) {
  // Only a minimised window shows the icon; SDL does not draw one for us there.
  if (Host() == nullptr || (SDL_GetWindowFlags(Host()->SdlWindow()) & SDL_WINDOW_MINIMIZED) == 0 || !icon) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(painter.Renderer(), icon.get());
  const gfx::PixelRect client = GetClientRect();
  const int x = (client.Width() - icon->w + 1) / 2;
  const int y = (client.Height() - icon->h + 1) / 2;
  painter.DrawTexture(texture, {x, y, x + icon->w, y + icon->h});
  SDL_DestroyTexture(texture);
}

void GameDialog::ReleaseInput() {
  tick_.reset();
  keyboardCommands_.reset();
  padCommands_.reset();
  pads.reset();
  if (inputSystem != nullptr && keyboard != nullptr) {
    keyboard->StopReading();
    keyboard.reset();
  }
  inputSystem.reset();
}

void GameDialog::LeaveOnlineMatch() { driver_->Leave(); }

// The dialog's text is not the window manager's title: both are set.
void GameDialog::ShowTitle(const std::string& title) {
  SetWindowText(title);
  if (Host() != nullptr) Host()->SetTitle(title);
}

bool GameDialog::MatchUnderWay() const { return driver_->MatchUnderWay(); }

bool GameDialog::ConfirmLeave() {
  return !MatchUnderWay() ||
         report::AskQuestion(this, {"Leave the match?", resources::kAppTitle, "Leave", "Stay", true});
}

// Locally Restart is the players' own business at one keyboard; online it ends the other's match too.
bool GameDialog::ConfirmRestart() {
  return !driver_->AsksBeforeRestart() || !MatchUnderWay() ||
         report::AskQuestion(this, {"Restart the match?", resources::kAppTitle, "Restart", "Stay", false});
}

void GameDialog::OnCancel() {
  if (ConfirmLeave()) ui::Dialog::OnCancel();
}
