// The main dialog's start-up in its fixed order, the tick, the About box and the release of the keyboard.
#include "app/game_dialog.h"

#include <cstdio>

#include "app/about_dialog.h"
#include "app/game_resources.h"
#include "platform/png_cache.h"
#include "platform/ui/host_window.h"
#include "platform/ui/painter.h"
#include "platform/ui/window_system.h"
#include "render/render_context.h"
#include "render/texture_files.h"
#include "report/message_box.h"

namespace {

constexpr unsigned kTickTimer = 0;
constexpr unsigned kTickMs = 25;
constexpr float kOpeningZoom = 10.0f;

void ShowAppMessage(ui::Window* owner, const char* text) {
  report::ShowMessageBox(owner, text, resources::kAppTitle, report::kMbOk);
}

}  // namespace

GameDialog::GameDialog(const GameServices& services)
    : ui::Dialog(resources::kMainDialog),
      icon(ui::LoadImageResource(resources::kMainIcon)),
      world(services.samplePlayer),
      createInputSystem_(services.createInputSystem) {
  world.scoreLabels = controlPanel.Labels();
}

bool GameDialog::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  AddAboutEntry();
  SetIcons();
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
  controlPanel.SetWorld(&world);
  fieldView.world = &world;
  player1View.world = &world;
  player2View.world = &world;
  // Without sound the game still runs.
  world.InitSound();
  tick_.emplace(TickLinks{&world, keyboard.get(), &controlPanel.paused, &fieldView, [this] { RefreshViews(); }});
  SetTimer(kTickTimer, kTickMs);
  return true;
}

void GameDialog::AddAboutEntry() {
  ui::Menu* menu = GetSystemMenu();
  const std::string text = ui::ResourceSet::Current().LoadString(resources::kAboutEntryText);
  if (menu == nullptr || text.empty()) return;
  menu->AppendMenu(ui::kMfSeparator);
  menu->AppendMenu(ui::kMfString, resources::kAboutCommand, text);
}

void GameDialog::SetIcons() {
  // SDL keeps one icon for both sizes.
  if (Host() != nullptr) Host()->SetIcon(icon.get());
}

bool GameDialog::CreateKeyboard() {
  directInput = createInputSystem_ ? createInputSystem_() : nullptr;
  if (directInput == nullptr) {
    ShowAppMessage(this, "DirectInput Connection Creation Failed!");
    return false;
  }
  keyboard = directInput->CreateKeyboard();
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
  world.zoom = kOpeningZoom;
  player1View.SetExtents(-5, -5, 5, 5);
  player2View.SetExtents(-5, -5, 5, 5);
  fieldView.SetExtents(-430, -300, 430, 300);
}

void GameDialog::RefreshViews() {
  player1Window.Refresh();
  player2Window.Refresh();
  fieldWindow.Refresh();
}

void GameDialog::OnTimer(unsigned id) {
  if (!timing_) {
    if (tick_) tick_->Run();
    return;
  }
  const ui::WindowSystem& loop = ui::WindowSystem::Get();
  const ui::WindowSystem::LoopTimes& times = loop.Times();
  TickTiming::Round round{loop.TimerDue(this, id).value_or(TickTiming::Clock::time_point{}), times.waitBegan,
                          times.waitEnded, times.painting, times.presenting};
  timing_->TickBegins(TickTiming::Clock::now(), round);
  if (tick_) tick_->Run();
  timing_->TickEnds(TickTiming::Clock::now());
  if (timing_->Done()) {
    std::printf("%s\n", TickTiming::Format(timing_->Compute()).c_str());
    std::fflush(stdout);
    EndDialog(ui::kIdOk);
  }
}

void GameDialog::OnSysCommand(unsigned id, long param) {
  if ((id & 0xFFF0) == resources::kAboutCommand) {
    AboutDialog about;
    about.DoModal();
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
  if (directInput != nullptr && keyboard != nullptr) {
    keyboard->Unacquire();
    keyboard.reset();
  }
  directInput.reset();
}
