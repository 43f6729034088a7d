// The Controls dialog: a click and a key change a player's key, taken and kept keys are refused, Esc
// keeps the old key, Defaults and OK or Cancel, and the held keys shown as the keyboard reports them.
#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/controls_dialog.h"
#include "platform/ui/sdl_events.h"

namespace {

using app_test::AppTest;
using input::Command;
using input::KeyBindings;

// Each test drives a live dialog through SDL's event queue: Click and Press push the down and up
// events of a button or key, Events pumps the window system so that they are handled, and the test
// then reads the fields, the status line and Bindings(). The dialog asks for the held keys through
// a callback onto held_, so a test changes the keyboard by changing that member. AppTest's set-up
// comes before the dialog is made and its tear-down after the dialog is gone.
class ControlsDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The lambda reads held_ anew at each call, so keys pressed after the dialog is made still
    // reach it.
    dialog_ = std::make_unique<ControlsDialog>(KeyBindings::Defaults(), [this] { return held_; });
    ASSERT_TRUE(dialog_->Create(resources::kControlsBox, nullptr));
  }
  void TearDown() override {
    dialog_.reset();
    AppTest::TearDown();
  }
  KeyField& Field(int who, Command command) {
    // The id must name an existing KeyField, since a null from the cast would be dereferenced.
    return *dynamic_cast<KeyField*>(dialog_->GetDlgItem(resources::KeyFieldId(who, static_cast<int>(command))));
  }
  std::string Text(int id) { return dialog_->GetDlgItem(id)->GetWindowText(); }
  std::string Status() { return Text(resources::kControlsStatus); }
  void Events(const std::vector<SDL_Event>& events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
    for (int i = 0; i < 5; ++i) ui::WindowSystem::Get().PumpOnce(std::chrono::milliseconds(1));
  }
  void Click(int who, Command command) {
    const gfx::PixelRect r = Field(who, command).GetClientRect();
    // The mouse events take screen positions, so the middle of the field's client area is
    // converted first.
    const SDL_Point at = Field(who, command).ClientToScreen({r.Width() / 2, r.Height() / 2});
    Events({ui_test::MouseButton(0, true, SDL_BUTTON_LEFT, at.x, at.y),
            ui_test::MouseButton(0, false, SDL_BUTTON_LEFT, at.x, at.y)});
  }
  void Press(SDL_Keycode key) { Events({ui_test::Key(0, key), ui_test::Key(0, key, false)}); }

  input::KeyState held_;
  std::unique_ptr<ControlsDialog> dialog_;
};

TEST_F(ControlsDialogTest, ShowsEachPlayersKeysAndAClickAndAKeyChangeOne) {
  EXPECT_EQ(Field(0, Command::Kick).GetWindowText(), "Left Ctrl");
  EXPECT_EQ(Field(1, Command::Left).GetWindowText(), "Left arrow");
  EXPECT_EQ(Status(), "Click a field, then press its new key.");
  Click(0, Command::Backward);
  EXPECT_TRUE(Field(0, Command::Backward).Listening());
  EXPECT_EQ(Field(0, Command::Backward).GetWindowText(), "Press a key");
  EXPECT_EQ(Status(), "Press the key for player 1's backward, or Esc to keep S.");
  Press(SDLK_q);
  EXPECT_FALSE(Field(0, Command::Backward).Listening());
  EXPECT_EQ(Field(0, Command::Backward).GetWindowText(), "Q");
  // The new key is in Bindings() at once, before OK is pressed.
  EXPECT_EQ(dialog_->Bindings().KeyOf(0, Command::Backward), input::KeyPlace::Q);
  EXPECT_FALSE(dialog_->Ended());
  // Enter on the field just changed is the dialog's OK.
  Press(SDLK_RETURN);
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->Result(), ui::kIdOk);
  EXPECT_EQ(dialog_->Bindings().KeyOf(0, Command::Backward), input::KeyPlace::Q);
}

TEST_F(ControlsDialogTest, AKeyTakenOrKeptByTheWindowIsRefusedAndTheFieldListensOn) {
  struct Case {
    SDL_Keycode key;
    const char* status;
  };
  const Case cases[] = {
      {SDLK_UP, "Up arrow is already player 2's forward; choose another."},
      {SDLK_a, "A is already player 1's turn left; choose another."},
      {SDLK_RETURN, "Enter cannot be used: the window keeps it for itself."},
      {SDLK_TAB, "Tab cannot be used: the window keeps it for itself."},
      {SDLK_F1, "F1 cannot be used: the window keeps it for itself."},
      {SDLK_F11, "F11 cannot be used: the window keeps it for itself."},
      {SDLK_p, "P cannot be used: the window keeps it for itself."},
  };
  // One click serves all seven cases, since a refusal leaves the field listening. Enter is among
  // them: while a field listens it is refused and does not press OK.
  Click(1, Command::Kick);
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(Status(), c.status);
    EXPECT_TRUE(Field(1, Command::Kick).Listening()) << c.status;
    EXPECT_FALSE(dialog_->Ended()) << c.status;
  }
  EXPECT_EQ(dialog_->Bindings(), KeyBindings::Defaults());
  // The field's own key is no refusal; Esc keeps the old key and leaves the dialog open.
  Press(SDLK_RCTRL);
  // Right Ctrl is player 2's default kick, so pressing it ends the listening with the bindings
  // unchanged.
  EXPECT_FALSE(Field(1, Command::Kick).Listening());
  Click(1, Command::Kick);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Field(1, Command::Kick).Listening());
  EXPECT_EQ(Field(1, Command::Kick).GetWindowText(), "Right Ctrl");
  EXPECT_FALSE(dialog_->Ended());
  EXPECT_EQ(dialog_->Bindings(), KeyBindings::Defaults());
  // Not listening, Esc is the dialog's Cancel again.
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(dialog_->Ended());
  EXPECT_EQ(dialog_->Result(), ui::kIdCancel);
}

TEST_F(ControlsDialogTest, ClickingTheListeningFieldAgainOrAnotherMovesOnAndDefaultsPutsAllBack) {
  Click(0, Command::Forward);
  // The second click on the same field ends the listening and puts its old key name back.
  Click(0, Command::Forward);
  EXPECT_FALSE(Field(0, Command::Forward).Listening());
  EXPECT_EQ(Field(0, Command::Forward).GetWindowText(), "W");
  Click(0, Command::Forward);
  // The click elsewhere takes the listening from player 1's field, so the L that follows goes to
  // player 2.
  Click(1, Command::Right);
  EXPECT_FALSE(Field(0, Command::Forward).Listening());
  EXPECT_TRUE(Field(1, Command::Right).Listening());
  Press(SDLK_l);
  Click(0, Command::Kick);
  Press(SDLK_SPACE);
  EXPECT_EQ(Field(1, Command::Right).GetWindowText(), "L");
  EXPECT_EQ(Field(0, Command::Kick).GetWindowText(), "Space");
  dialog_->OnCommand(resources::kDefaultsButton, ui::kBnClicked);
  EXPECT_EQ(dialog_->Bindings(), KeyBindings::Defaults());
  EXPECT_EQ(Field(1, Command::Right).GetWindowText(), "Right arrow");
  EXPECT_EQ(Field(0, Command::Kick).GetWindowText(), "Left Ctrl");
}

TEST_F(ControlsDialogTest, TheHeldKeysShowByNameAndLightTheirFields) {
  EXPECT_EQ(Text(resources::kHeldKeysText), "(none)");
  // The keys go down as W, Up, Left, Space but are listed as W, Space, Up, Left, so the text does
  // not follow the order of pressing.
  for (input::KeyPlace key : {input::KeyPlace::W, input::KeyPlace::Up, input::KeyPlace::Left, input::KeyPlace::Space}) {
    held_.Press(key);
  }
  // A direct timer call refreshes the display without waiting for the real timer.
  dialog_->OnTimer(1);
  EXPECT_EQ(Text(resources::kHeldKeysText), "W  Space  Up arrow  Left arrow");
  EXPECT_TRUE(Field(0, Command::Forward).Held());
  EXPECT_TRUE(Field(1, Command::Forward).Held());
  EXPECT_TRUE(Field(1, Command::Left).Held());
  EXPECT_FALSE(Field(0, Command::Backward).Held());
  // The fields stay lit until the dialog next asks for the keys. The loop pumps at most 40 times
  // and stops as soon as the field goes dark.
  held_ = {};
  // The dialog's own timer follows the keyboard.
  for (int i = 0; i < 40 && Field(0, Command::Forward).Held(); ++i) ui::WindowSystem::Get().PumpOnce(std::chrono::milliseconds(5));
  EXPECT_FALSE(Field(0, Command::Forward).Held());
  EXPECT_EQ(Text(resources::kHeldKeysText), "(none)");
}

}  // namespace
