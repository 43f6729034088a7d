// The About box: opened by F1 or the background menu over the running game, closed by OK, Esc or Enter.
#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/app_fixture.h"
#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/host_window.h"
#include "platform/ui/sdl_events.h"

namespace {

using app_test::AppTest;

// Notes each About box run and whether the box was up, modal over the game, while it ran.
class WatchedGameDialog : public GameDialog {
 public:
  using GameDialog::GameDialog;
  void OnSysCommand(unsigned id, long param) override {
    GameDialog::OnSysCommand(id, param);
    commands.push_back(id);
  }
  void OnTimer(unsigned id) override {
    if (platform::ModalBoxScope::AnyOpen() && !Host()->Enabled()) ++ticksWithBoxOpen;
    GameDialog::OnTimer(id);
  }
  std::vector<unsigned> commands;
  int ticksWithBoxOpen = 0;
};

using AboutDialogTest = AppTest;

SDL_Event Key(SDL_Keycode key) { return ui_test::Key(0, key); }
SDL_Event RightButton(bool down, int x, int y) { return ui_test::MouseButton(0, down, SDL_BUTTON_RIGHT, x, y); }

TEST_F(AboutDialogTest, OpensFromF1AndTheMenuAndClosesBackToTheSameMatch) {
  struct Case {
    const char* how;
    std::vector<SDL_Event> events;
  };
  const Case cases[] = {
      {"F1, then Enter on OK", {Key(SDLK_F1), Key(SDLK_RETURN)}},
      {"F1, then Esc", {Key(SDLK_F1), Key(SDLK_ESCAPE)}},
      {"menu on the background, A, Enter",
       {RightButton(true, 250, 5), RightButton(false, 250, 5), Key(SDLK_a), Key(SDLK_RETURN)}},
      {"menu on the logo, A, Enter",
       {RightButton(true, 400, 30), RightButton(false, 400, 30), Key(SDLK_a), Key(SDLK_RETURN)}},
  };
  for (const Case& c : cases) {
    WatchedGameDialog dialog(Services());
    ASSERT_TRUE(dialog.Create(resources::kMainDialog, nullptr)) << c.how;
    dialog.world.score[1] = 2;
    for (SDL_Event event : c.events) SDL_PushEvent(&event);
    for (int i = 0; i < 20 && dialog.commands.empty(); ++i) ui::WindowSystem::Get().PumpOnce(std::chrono::milliseconds(5));
    ASSERT_EQ(dialog.commands.size(), 1u) << c.how;
    EXPECT_EQ(dialog.commands[0], resources::kAboutCommand) << c.how;
    EXPECT_TRUE(dialog.IsWindow()) << c.how;
    EXPECT_TRUE(dialog.Host()->Enabled()) << c.how;
    EXPECT_FALSE(platform::ModalBoxScope::AnyOpen()) << c.how;
    EXPECT_EQ(dialog.world.score[1], 2) << c.how;
  }
}

TEST_F(AboutDialogTest, TheGameTimerKeepsFiringWhileTheBoxIsOpen) {
  WatchedGameDialog dialog(Services());
  ASSERT_TRUE(dialog.Create(resources::kMainDialog, nullptr));
  // Close the box from the game's own tick once a few ticks have come while it was open.
  struct Closer : ui::Window {
    void OnTimer(unsigned) override {
      if (dialog->ticksWithBoxOpen >= 3) ui_test::Post(Key(SDLK_ESCAPE));
    }
    WatchedGameDialog* dialog = nullptr;
  } closer;
  closer.dialog = &dialog;
  ASSERT_TRUE(closer.CreateChild({}, {0, 0, 1, 1}, &dialog, 77));
  closer.SetTimer(1, 5);
  dialog.OnSysCommand(resources::kAboutCommand, 0);
  EXPECT_GE(dialog.ticksWithBoxOpen, 3);
}

}  // namespace
