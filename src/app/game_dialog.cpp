// The main dialog's start-up in its fixed order, the tick, the About box and the release of the keyboard.
#include "app/game_dialog.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "app/about_dialog.h"
#include "app/controls_dialog.h"
#include "app/how_to_play_dialog.h"
#include "app/player_colours.h"
#include "app/game_resources.h"
#include "platform/png/png_cache.h"
#include "platform/ui/host_window.h"
#include "platform/ui/painter.h"
#include "game/random.h"
#include "platform/ui/window_system.h"
#include "gfx/render_context.h"
#include "replay/replay_file.h"
#include "gfx/texture_files.h"
#include "base/message_box.h"
#include "rules/match_rules.h"

namespace {

constexpr unsigned kTickTimer = 0;
constexpr unsigned kTickMs = 25;

constexpr const char* kReplayEnded = "Replay ended: Esc leaves, R plays it again";
constexpr const char* kPaused = "PAUSED";

void ShowAppMessage(ui::Window* owner, const char* text) {
  report::ShowMessageBox(owner, text, resources::kAppTitle, report::kMbOk);
}

// A reason written to follow "gridbrawl: " on a line, made a sentence of its own for a box.
std::string AsSentence(std::string text) {
  if (text.empty()) return text;
  text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  if (text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
  return text;
}
// The key at P's place on the keyboard, as the players' keys are read by their places.
bool IsPauseKey(SDL_Keycode key) { return SDL_GetScancodeFromKey(key) == SDL_SCANCODE_P; }

}  // namespace

GameDialog::GameDialog(const GameServices& services)
    : ui::Dialog(resources::kMainDialog),
      icon(ui::LoadImageResource(resources::kMainIcon)),
      sounds(services.samplePlayer),
      createInputSystem_(services.createInputSystem),
      plan_(services.plan),
      createPads_(services.createPads),
      heldKeys_(services.heldKeys),
      keySettings_(services.settingsPath),
      opponent_(services.plan.computer, services.plan.seed),
      openConnection_(services.openConnection) {}

bool GameDialog::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  AddAboutEntry();
  AddControlsEntry();
  AddHowToPlayEntry();
  AddComputerEntries();
  SetIcons();
  // The game window can be made larger, or full screen with F11 or Alt+Enter, and scales to fit.
  if (Host() != nullptr) Host()->AllowScaling();
  if (!CreateKeyboard()) return false;
  SetIcons();
  if (!RenderContext::Get().Startup()) return false;
  if (!CreateViewWindows()) return false;
  fieldView.SetClearColor(0, 0, 0.1f);
  player1View.SetClearColor(0, 0, 0.1f);
  player2View.SetClearColor(0, 0, 0.1f);
  // The three views load the same pictures: have them decoding side by side (nothing to do when
  // main started that already); a view then waits only for the picture it needs next.
  platform::PrefetchPngFiles(TextureFiles);
  if (!AttachViewports()) return false;
  SetCameras();
  fieldView.SetLeftView(&player1View);
  fieldView.SetRightView(&player2View);
  CreateControlDialog(this, resources::kControlPanelPlaceholder, resources::kControlPanel, &controlPanel);
  controlPanel.confirmQuit = [this] { return ConfirmLeave(); };
  controlPanel.confirmRestart = [this] { return ConfirmRestart(); };
  MarkPlayers(-1);
  gfx::PixelRect field = fieldWindow.GetWindowRect();
  ScreenToClient(field);
  connection_.Create(this, field);
  statusSign_.Create(this, field);
  fieldView.world = &world;
  player1View.world = &world;
  player2View.world = &world;
  const KeySettings::Settings settings = LoadSettings();
  StartSound(settings.sound);
  keyboardCommands_.emplace(keyboard.get(), settings.keys);
  controlPanel.ShowKeys(keyboardCommands_->Bindings());
  ShowLocalKeys();
  pads = createPads_ ? createPads_() : nullptr;
  padCommands_.emplace(pads.get());
  tick_.emplace(TickLinks{&world, &fieldView, &sounds, controlPanel.Labels(), [this] { RefreshViews(); }});
  StartMatch();
  PaceTimer(kTickMs);
  return true;
}

void GameDialog::AddAboutEntry() {
  ui::Menu* menu = GetSystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kAboutEntryText);
  if (menu == nullptr || text.empty()) return;
  menu->AppendMenu(ui::kMfSeparator);
  menu->AppendMenu(ui::kMfString, resources::kAboutCommand, text);
}

void GameDialog::AddControlsEntry() {
  ui::Menu* menu = GetSystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kControlsEntryText);
  if (menu != nullptr && !text.empty()) menu->AppendMenu(ui::kMfString, resources::kControlsCommand, text);
}

void GameDialog::AddHowToPlayEntry() {
  ui::Menu* menu = GetSystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kHowToPlayEntryText);
  if (menu != nullptr && !text.empty()) menu->AppendMenu(ui::kMfString, resources::kHowToPlayCommand, text);
}

void GameDialog::OpenHowToPlay() {
  HowToPlayDialog page(keyboardCommands_ ? keyboardCommands_->Bindings() : input::KeyBindings::Defaults());
  page.DoModal();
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
  if (plan_.online) {
    controlPanel.ShowKeysOf(plan_.online->side == net::Side::Host, plan_.online->side != net::Side::Host);
  } else {
    // A replay brings its own keys: nobody plays at this keyboard.
    const bool atKeyboard = !plan_.replay && !viewer_;
    controlPanel.ShowKeysOf(atKeyboard, atKeyboard && !opponent_.DrivesPlayer2());
  }
}

std::string GameDialog::WhatIsHappening() const {
  if (!boxStatus_.empty()) return boxStatus_;
  if (!onlineWords_.empty()) return onlineWords_;
  if (viewer_ && viewer_->Finished()) return kReplayEnded;
  if (world.paused || (viewer_ && viewer_->Held())) return kPaused;
  return {};
}

void GameDialog::ShowWhatIsHappening() {
  statusSign_.Show(WhatIsHappening());
  controlPanel.ShowPaused(world.paused || (viewer_ && viewer_->Held()));
}

void GameDialog::ShowBoxOverGame(const std::string& text, const char* caption, const std::string& stateBehind) {
  boxStatus_ = stateBehind;
  RefreshViews();
  ShowWhatIsHappening();
  report::ShowMessageBox(this, text, caption, report::kMbOk);
  boxStatus_.clear();
  ShowWhatIsHappening();
}

bool GameDialog::OnKeyDown(SDL_Keycode key) {
  if (IsPauseKey(key)) {
    // Held down, the key repeats: one press, one pause.
    if (!std::exchange(pauseKeyHeld_, true)) controlPanel.OnPause();
    return true;
  }
  if (key == SDLK_r && viewer_ && viewer_->Finished()) {
    viewer_->PlayAgain();
    ShowReplayState();
    ShowWhatIsHappening();
    return true;
  }
  return ui::Dialog::OnKeyDown(key);
}

bool GameDialog::OnKeyUp(SDL_Keycode key) {
  if (!IsPauseKey(key)) return ui::Dialog::OnKeyUp(key);
  pauseKeyHeld_ = false;
  return true;
}

KeySettings::Settings GameDialog::LoadSettings() {
  const KeySettings::Settings settings = keySettings_.LoadAll(settingsProblem_);
  if (!settingsProblem_.empty()) {
    settingsProblem_ +=
        "\n\nThe default keys are used, with Sound on at full volume. The file stays as it is until a key is "
        "changed in Controls, or Sound or the volume on the panel.";
  }
  return settings;
}

void GameDialog::StartSound(const SoundSettings& kept) {
  keptSound_ = kept;
  sounds.UseSettings(kept);
  // Without sound the game still runs, with Sound off.
  sounds.Init();
  shownSoundSwitch_ = sounds.soundSetting;
  controlPanel.ShowSound(sounds.soundSetting);
  controlPanel.ShowVolume(sounds.Volume());
  controlPanel.volumeChanged = [this](int percent, bool dragEnded) {
    sounds.SetVolume(percent);
    if (!dragEnded) return;
    SoundSettings next = keptSound_;
    next.volume = percent;
    KeepSound(next);
  };
}

void GameDialog::KeepSoundSwitch() {
  controlPanel.ShowSound(sounds.soundSetting);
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
    keptSound_ = next;
    return;
  }
  if (std::exchange(soundNotKeptShown_, true)) return;
  report::ShowMessageBox(this, "The sound settings are used now but could not be kept for the next game.\n\n" + error,
                         resources::kSettingsCaption, report::kMbOk);
}

void GameDialog::ReportSettingsProblem() {
  ShowBoxOverGame(std::exchange(settingsProblem_, {}), resources::kSettingsCaption,
                  "The settings file could not be used: the default keys play");
}

// Once, and after the tick: the box holds the ticks while it is open, never the program.
void GameDialog::ReportProgramProblem() {
  const std::string problem = program_->TakeProblem();
  if (!problem.empty()) report::ShowMessageBox(this, problem, resources::kProgramCaption, report::kMbOk);
}

void GameDialog::OpenControls() {
  if (!keyboardCommands_) return;
  ControlsDialog controls(keyboardCommands_->Bindings(), heldKeys_);
  if (controls.DoModal() != ui::kIdOk || controls.Bindings() == keyboardCommands_->Bindings()) return;
  keyboardCommands_->SetBindings(controls.Bindings());
  controlPanel.ShowKeys(controls.Bindings());
  std::string error;
  if (!keySettings_.Save(controls.Bindings(), error)) {
    report::ShowMessageBox(this, "The new keys are used now but could not be kept for the next game.\n\n" + error,
                           resources::kSettingsCaption, report::kMbOk);
  }
}

// A replay brings its own keys: nobody drives player 2 in it.
void GameDialog::AddComputerEntries() {
  if (!plan_.replay && plan_.player2Program.empty()) opponent_.AddMenuEntries(*GetSystemMenu());
}

void GameDialog::SetIcons() {
  // SDL keeps one icon for both sizes.
  if (Host() != nullptr) Host()->SetIcon(icon.get());
}

bool GameDialog::CreateKeyboard() {
  inputSystem = createInputSystem_ ? createInputSystem_() : nullptr;
  if (inputSystem == nullptr) {
    ShowAppMessage(this, "DirectInput Connection Creation Failed!");
    return false;
  }
  keyboard = inputSystem->CreateKeyboard();
  if (keyboard == nullptr) {
    ShowAppMessage(this, "DirectInput Keyboard initialization failed!");
    return false;
  }
  // Failures here are not fatal: the tick acquires the keyboard again whenever a read fails.
  keyboard->SetDataFormat();
  keyboard->SetCooperativeLevel(this, input::kCooperativeExclusiveForeground);
  keyboard->Acquire();
  return true;
}

bool GameDialog::CreateViewWindows() {
  return fieldWindow.ReplaceDialogControl(this, resources::kFieldPlaceholder) &&
         player1Window.ReplaceDialogControl(this, resources::kPlayer1Placeholder) &&
         player2Window.ReplaceDialogControl(this, resources::kPlayer2Placeholder);
}

bool GameDialog::AttachViewports() {
  return fieldWindow.AttachViewport(&fieldView) && player1Window.AttachViewport(&player1View) &&
         player2Window.AttachViewport(&player2View);
}

void GameDialog::SetCameras() {
  world.zoom = rules::kOpeningZoom;
  player1View.SetExtents(-5, -5, 5, 5);
  player2View.SetExtents(-5, -5, 5, 5);
  fieldView.SetExtents(-430, -300, 430, 300);
}

void GameDialog::RefreshViews() {
  player1Window.Refresh();
  player2Window.Refresh();
  fieldWindow.Refresh();
}

void GameDialog::StartMatch() {
  if (plan_.online) {
    StartOnline();
    return;
  }
  if (plan_.replay) {
    SeedRandom(plan_.replay->seed);
    replay::ApplySettings(plan_.settings, world, fieldView);
    viewer_.emplace(std::move(*plan_.replay), ReplayViewer::Links{&*tick_, &world, &sounds, &controlPanel, keyboard.get()});
    plan_.replay.reset();
    controlPanel.EnableRestart(false);
    ShowReplayState();
    return;
  }
  SeedRandom(plan_.seed);
  if (!plan_.player2Program.empty()) program_.emplace(plan_.player2Program).Start();
  if (plan_.recordPath.empty()) return;
  recorder_.emplace(plan_.seed, std::vector<std::string>{});
  // On disk from the first tick, so a game that is killed or crashes leaves its replay; where that
  // cannot be, the match is still written whole when the game ends.
  std::string error;
  if (!recorder_->WriteAsItGoes(plan_.recordPath, error)) {
    ShowAppMessage(this, ("The replay will be written only when the game ends: " + error).c_str());
  }
}

void GameDialog::PlayTick() {
  const TickCommands commands = ReadCommands();
  tick_->Run(commands);
  if (recorder_) recorder_->Record(commands, world);
  if (program_) program_->Tell(world, fieldView.requestedExtents);
}

void GameDialog::PlayReplay() {
  if (const std::string notice = viewer_->TakeNotice(); !notice.empty()) ShowAppMessage(this, notice.c_str());
  std::string error;
  const bool wasHeld = viewer_->Held();
  const bool wasFinished = viewer_->Finished();
  if (!viewer_->Advance(error)) {
    // The replay could not be played to its end: the run failed, whatever the player does next.
    exitStatus_ = 1;
    ShowBoxOverGame(AsSentence(error), resources::kAppTitle,
                    "The replay stopped: it no longer plays as it was recorded");
  }
  if (viewer_->Held() != wasHeld || viewer_->Finished() != wasFinished) ShowReplayState();
}

// The window's title says what the window is showing.
void GameDialog::ShowReplayState() {
  const char* ended = viewer_->Cut() ? " - replay, ended where its recording was cut" : " - replay, ended";
  const char* state = viewer_->Finished() ? ended : viewer_->Held() ? " - replay, paused" : " - replay";
  ShowTitle(std::string(resources::kAppTitle) + state);
}

bool GameDialog::SaveRecording(std::string& error) {
  if (online_) return online_->SaveRecording(error);
  return !recorder_ || recorder_->Save(plan_.recordPath, error);
}

// What the window loop measured around this timer event, for the tick-timing mode.
TickTiming::Round GameDialog::TimingRound(unsigned id) const {
  const ui::WindowSystem& loop = ui::WindowSystem::Get();
  const ui::WindowSystem::LoopTimes& times = loop.Times();
  return TickTiming::Round{loop.TimerDue(this, id).value_or(TickTiming::Clock::time_point{}), times.waitBegan,
                           times.waitEnded, times.painting, times.presenting};
}

TickCommands GameDialog::ReadCommands() {
  TickCommands commands;
  keyboardCommands_->Read(commands);
  opponent_.Drive(world, commands);
  if (program_) program_->Drive(commands);
  commands.panel = controlPanel.TakeActions();
  padCommands_->Read(commands);
  return commands;
}

void GameDialog::OnTimer(unsigned id) {
  // A tick cannot start inside another (a report box open in it); the presses wait for the next one.
  const bool runs = tick_ && !tick_->IsRunning();
  if (runs && !settingsProblem_.empty()) ReportSettingsProblem();
  if (timing_) timing_->TickBegins(TickTiming::Clock::now(), TimingRound(id));
  if (runs && viewer_) PlayReplay();
  if (runs && !viewer_ && !online_) PlayTick();
  if (runs && program_) ReportProgramProblem();
  if (online_) {
    online_->OnTimer();
    PaceTimer(online_->TimerPeriodMs());
  }
  // A tick of Sound that could not open the output leaves the box unticked again.
  KeepSoundSwitch();
  ShowWhatIsHappening();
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
    about.DoModal();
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
  if (opponent_.OnCommand(id, *GetSystemMenu())) {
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
    keyboard->Unacquire();
    keyboard.reset();
  }
  inputSystem.reset();
}

// The online match drives the window's world through a tick of its own; the window's title says how it goes.
void GameDialog::StartOnline() {
  std::string error;
  std::unique_ptr<net::Transport> transport = openConnection_ ? openConnection_(*plan_.online, error) : nullptr;
  if (transport == nullptr) {
    ShowAppMessage(this, (error.empty() ? std::string("no connection for online play") : error).c_str());
    exitStatus_ = 1;
    EndDialog(ui::kIdCancel);
    return;
  }
  OnlineGame::Links links{&world,
                          &sounds,
                          &controlPanel,
                          &*keyboardCommands_,
                          &fieldView,
                          controlPanel.Labels(),
                          [this] { RefreshViews(); },
                          [this](const std::string& title) { ShowOnlineTitle(title); },
                          [this](const std::string& text) { ShowBoxOverGame(text, resources::kAppTitle, onlineWords_); },
                          [this] { EndDialog(ui::kIdCancel); }};
  online_.emplace(*plan_.online, std::move(transport), std::move(links));
  MarkPlayers(plan_.online->side == net::Side::Host ? 0 : 1);
  // The field as it will start, not a blank window, while the window waits.
  RefreshViews();
  online_->ShowStatus(net::SteadyMs());
}

void GameDialog::LeaveOnlineMatch() {
  if (online_) online_->Leave();
}

// The title's news (waiting, joining, an ending) goes on the sign over the field too, which full
// screen does not hide.
void GameDialog::ShowOnlineTitle(const std::string& title) {
  ShowTitle(title);
  onlineWords_ = OnlineStatusWords(title);
  ShowWhatIsHappening();
  if (online_ && online_->ShownFigures()) {
    connection_.Show(ReadConnection(*online_->ShownFigures()));
  } else {
    connection_.Hide();
  }
}

// The dialog's text is not the window manager's title: both are set.
void GameDialog::ShowTitle(const std::string& title) {
  SetWindowText(title);
  if (Host() != nullptr) Host()->SetTitle(title);
}

bool GameDialog::MatchUnderWay() const {
  if (online_) return online_->Session().State() == net::SessionState::Playing;
  return !viewer_ && world.score[0] + world.score[1] > 0;
}

bool GameDialog::ConfirmLeave() {
  return !MatchUnderWay() ||
         report::AskQuestion(this, {"Leave the match?", resources::kAppTitle, "Leave", "Stay", true});
}

// Locally Restart is the players' own business at one keyboard; online it ends the other's match too.
bool GameDialog::ConfirmRestart() {
  return !online_ || !MatchUnderWay() ||
         report::AskQuestion(this, {"Restart the match?", resources::kAppTitle, "Restart", "Stay", false});
}

void GameDialog::OnCancel() {
  if (ConfirmLeave()) ui::Dialog::OnCancel();
}
