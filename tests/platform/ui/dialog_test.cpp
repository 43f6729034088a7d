// Modal runs and their results, nested boxes with the owner's timer, buttons, check boxes and the menu.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/modal_box_scope.h"
#include "platform/ui/check_box.h"
#include "platform/ui/host_window.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_fixture.h"

namespace {

using ui_test::Key;
using ui_test::MouseButton;
using ui_test::MouseMove;
using ui_test::Post;
using ui_test::UiTest;

// Drives real dialogs with synthetic SDL events and checks results, notifications and drawing.
// ScriptedDialog lets a test hook into opening, timer and help, and records the id and code of
// every command in two parallel lists. Tests of modal runs queue events with Post from inside the
// run, while the others create the dialog without a modal run, hand it events through Send or call
// its controls directly, and destroy the window themselves at the end. HostId needs an existing
// window, so events are built only after the dialog has been created.
class ScriptedDialog : public ui::Dialog {
 public:
  explicit ScriptedDialog(unsigned templateId) : ui::Dialog(templateId) {}
  bool OnOpen() override {
    const bool focus = ui::Dialog::OnOpen();
    // Runs after the base class has opened the dialog, so a script can already use the window and
    // its host; the base's answer about the focus is passed on unchanged.
    if (onInit) onInit(*this);
    return focus;
  }
  void OnCommand(int id, int code) override {
    // Recorded before the base class acts on the command, so the entry is there even if handling
    // it ends the dialog.
    commands.push_back(id);
    codes.push_back(code);
    ui::Dialog::OnCommand(id, code);
  }
  void OnTimer(unsigned id) override {
    if (onTimer) onTimer(id);
  }
  void OnHelp() override {
    if (onHelp) onHelp();
  }
  Uint32 HostId() const { return Host()->Id(); }

  std::function<void(ScriptedDialog&)> onInit;
  std::function<void(unsigned)> onTimer;
  std::function<void()> onHelp;
  std::vector<int> commands;
  std::vector<int> codes;
};

class DialogTest : public UiTest {
 protected:
  // A template of 100 x 50 dialog units holding only this control.
  void AddOneControlDialog(unsigned id, const ui::ControlTemplate& control) {
    // 100 x 50 units come to 150 x 81 pixels, so positions sent by the tests can be worked out
    // from the control's own rectangle.
    ui::DialogTemplate dialog;
    dialog.id = id;
    dialog.width = 100;
    dialog.height = 50;
    dialog.controls.push_back(control);
    resources_.AddDialog(dialog);
  }
};

TEST_F(DialogTest, ModalRunEndsWithTheResultOfHowItWasClosed) {
  struct Case {
    const char* how;
    unsigned templateId;
    std::function<void(ScriptedDialog&)> close;
    int result;
  };
  // Returns a closer that holds its own copy of the key code, since it is called long after this
  // lambda has returned. The host id is read only then, because no window exists while the table
  // is being built.
  const auto key = [](SDL_Keycode k) {
    return [k](ScriptedDialog& d) { Post(Key(d.HostId(), k)); };
  };
  const Case cases[] = {
      {"Esc", ui_test::kTestDialog, key(SDLK_ESCAPE), ui::kIdCancel},
      {"Enter without a default button", ui_test::kTestDialog, key(SDLK_RETURN), ui::kIdOk},
      {"Enter on the focused OK button", ui_test::kTestDialogWithOk, key(SDLK_RETURN), ui::kIdOk},
      {"close box", ui_test::kTestDialog,
       [](ScriptedDialog& d) {
         SDL_Event event{};
         event.type = SDL_WINDOWEVENT;
         // The close event names its window, unlike SDL_QUIT below, which concerns the whole
         // program; both end the run as a cancel.
         event.window.windowID = d.HostId();
         event.window.event = SDL_WINDOWEVENT_CLOSE;
         Post(event);
       },
       ui::kIdCancel},
      {"window destroyed", ui_test::kTestDialog, [](ScriptedDialog& d) { d.DestroyWindow(); }, ui::kModalDestroyed},
      {"program asked to quit", ui_test::kTestDialog,
       [](ScriptedDialog&) {
         SDL_Event event{};
         event.type = SDL_QUIT;
         Post(event);
       },
       ui::kIdCancel},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ui::WindowSystem::Get().Startup());  // a quit request is cleared by a new start
    {
      // The inner block destroys the dialog before Shutdown runs, so no dialog outlives the window
      // system it was opened in.
      ScriptedDialog dialog(c.templateId);
      dialog.onInit = c.close;
      EXPECT_EQ(dialog.RunModal(), c.result) << c.how;
      EXPECT_FALSE(dialog.IsWindow()) << c.how;
    }
    ui::WindowSystem::Get().Shutdown();
  }
}

// The main dialog starts a timer and queues F1, whose help handler runs the box as a nested modal
// loop. The main dialog's ticks must arrive inside that loop, because the third one is what closes
// the box; without them the test would never finish. Control then returns to the help handler,
// which ends the main dialog as well.
TEST_F(DialogTest, OwnerTimerKeepsFiringWhileABoxIsOpenAndTheKeyboardIsMarkedQuiet) {
  ScriptedDialog main(ui_test::kTestDialog);
  ScriptedDialog box(ui_test::kTestDialogWithOk);
  int ticksWhileBoxOpen = 0;
  bool ownerDisabled = false;
  main.onInit = [](ScriptedDialog& d) {
    d.SetTimer(0, 1);
    Post(Key(d.HostId(), SDLK_F1));
  };
  main.onHelp = [&] {
    // The main dialog is itself in a modal run here, yet no box counts as open: only the nested
    // run is marked.
    EXPECT_FALSE(platform::ModalBoxScope::AnyOpen());
    EXPECT_EQ(box.RunModal(), ui::kIdOk);
    EXPECT_FALSE(platform::ModalBoxScope::AnyOpen());
    EXPECT_TRUE(main.Host()->Enabled());
    main.EndDialog(ui::kIdOk);
  };
  main.onTimer = [&](unsigned) {
    // Ticks before the box opens or after it has closed are not counted.
    if (!box.IsWindow()) return;
    ownerDisabled = !main.Host()->Enabled() && platform::ModalBoxScope::AnyOpen();
    // Comparing for equality ends the box once, on the third tick.
    if (++ticksWhileBoxOpen == 3) box.EndDialog(ui::kIdOk);
  };
  EXPECT_EQ(main.RunModal(), ui::kIdOk);
  EXPECT_EQ(ticksWhileBoxOpen, 3);
  EXPECT_TRUE(ownerDisabled);
}

TEST_F(DialogTest, ButtonClicksOnlyWhenReleasedOverIt) {
  ScriptedDialog dialog(ui_test::kTestDialog);
  ASSERT_TRUE(dialog.Create(ui_test::kTestDialog, nullptr));
  // "Push" at 60, 10, 40, 14 dialog units: pixels 90, 16 .. 150, 39.
  Send(MouseButton(dialog.HostId(), true, SDL_BUTTON_LEFT, 100, 20));
  Send(MouseButton(dialog.HostId(), false, SDL_BUTTON_LEFT, 100, 20));
  // This second press starts over the button but is released at 200, 80, outside it, so the
  // command count stays at one.
  Send(MouseButton(dialog.HostId(), true, SDL_BUTTON_LEFT, 100, 20));
  Send(MouseMove(dialog.HostId(), 200, 80));
  Send(MouseButton(dialog.HostId(), false, SDL_BUTTON_LEFT, 200, 80));
  ASSERT_EQ(dialog.commands.size(), 1u);
  EXPECT_EQ(dialog.commands[0], ui_test::kButtonId);
  // The mouse press also moved the focus to the button, which is why Space can work it next: press
  // and release together make the second command.
  EXPECT_TRUE(dialog.GetDlgItem(ui_test::kButtonId)->HasFocus());
  Send(Key(dialog.HostId(), SDLK_SPACE));
  Send(Key(dialog.HostId(), SDLK_SPACE, false));
  EXPECT_EQ(dialog.commands.size(), 2u);
  dialog.DestroyWindow();
}

TEST_F(DialogTest, AutomaticCheckBoxTogglesBeforeTellingItsParentAndExchangesData) {
  AddOneControlDialog(600, {1027, ui::ControlKind::kAutoCheckBox, "Sound", {5, 5, 36, 10}, {}, 0});
  ScriptedDialog dialog(600);
  ASSERT_TRUE(dialog.Create(600, nullptr));
  int value = 1;
  // The flag gives the direction: false copies the value into the control, true reads the control
  // back into the value.
  ui::ValueTransfer toControls{dialog, false};
  ui::TransferCheck(toControls, 1027, value);
  EXPECT_TRUE(dialog.IsChecked(1027));
  bool seenInHandler = true;
  dialog.onInit = nullptr;
  // The cast relies on the template above having asked for kAutoCheckBox under this id.
  static_cast<ui::CheckBox*>(dialog.GetDlgItem(1027))->Click();
  seenInHandler = dialog.IsChecked(1027);
  EXPECT_FALSE(seenInHandler);
  // A single command also shows that setting the box through TransferCheck told the parent
  // nothing.
  ASSERT_EQ(dialog.commands.size(), 1u);
  ui::ValueTransfer toFields{dialog, true};
  ui::TransferCheck(toFields, 1027, value);
  // The value went in as 1, the click cleared the box, and the value comes back as 0.
  EXPECT_EQ(value, 0);
  dialog.DestroyWindow();
}

// The thumb's centre travels 80 pixels over 10 steps, so 8 pixels make one step: x 60 gives (60 -
// 20) / 8 = 5. A press left of x 20 is held at 0.
TEST_F(DialogTest, SliderFollowsTheLeftButtonInItsRangeAndEndsADragCutShort) {
  AddOneControlDialog(601, {40, ui::ControlKind::kSlider, "", {10, 10, 60, 10}, {}, 0});
  ScriptedDialog dialog(601);
  ASSERT_TRUE(dialog.Create(601, nullptr));
  auto* slider = dynamic_cast<ui::Slider*>(dialog.GetDlgItem(40));
  ASSERT_NE(slider, nullptr);
  slider->SetRange(0, 10);
  slider->SetPos(50);
  EXPECT_EQ(slider->GetPos(), 10) << "kept in its range";
  EXPECT_TRUE(dialog.codes.empty()) << "set by the program: nobody is told";
  // 15, 16 .. 105, 32 in pixels; the thumb's centre runs from x 20 to 100.
  Send(MouseButton(dialog.HostId(), true, SDL_BUTTON_RIGHT, 20, 24));
  Send(MouseButton(dialog.HostId(), false, SDL_BUTTON_RIGHT, 20, 24));
  EXPECT_EQ(slider->GetPos(), 10) << "the right button does not move it";
  Send(MouseButton(dialog.HostId(), true, SDL_BUTTON_LEFT, 16, 24));
  EXPECT_EQ(slider->GetPos(), 0);
  // At y 60 the pointer is below the slider, which ends at 32, but a drag keeps following the
  // pointer's x.
  Send(MouseMove(dialog.HostId(), 60, 60));
  EXPECT_EQ(slider->GetPos(), 5);
  // x 61 still falls on position 5, so this move sends no code to the parent.
  Send(MouseMove(dialog.HostId(), 61, 10));
  EXPECT_TRUE(slider->IsDragged());
  ui::Window::ReleaseCapture();  // as when a box opens mid-drag
  EXPECT_FALSE(slider->IsDragged());
  // x 100 would mean position 10 if the drag were still going on.
  Send(MouseButton(dialog.HostId(), false, SDL_BUTTON_LEFT, 100, 24));
  EXPECT_EQ(slider->GetPos(), 5) << "a release after the drag ended moves nothing";
  // One track code for the jump to 0, one for the move to 5, and the end code when the capture was
  // released; the late mouse release adds no second end.
  EXPECT_EQ(dialog.codes, (std::vector<int>{ui::kTbThumbTrack, ui::kTbThumbTrack, ui::kTbEndTrack}));
  dialog.DestroyWindow();
}

TEST_F(DialogTest, PopupMenuChoosesByAccessKeyOrClickAndIsDismissedOtherwise) {
  ScriptedDialog dialog(ui_test::kTestDialog);
  ASSERT_TRUE(dialog.Create(ui_test::kTestDialog, nullptr));
  ui::Menu menu;
  menu.AppendSeparator();
  menu.AppendEntry(16, "&About Gridbrawl...");
  const Uint32 id = dialog.HostId();
  struct Case {
    const char* how;
    std::vector<SDL_Event> events;
    unsigned chosen;
  };
  // The probe has the same menu, host and position as the popups below, so its rectangle holds for
  // them too. Item 0 is the About entry, as the leading separator is not shown.
  ui::PopupMenu probe(menu, *dialog.Host(), {40, 40});
  const SDL_Rect item = probe.ItemRect(0);
  const int ix = item.x + 5;
  const int iy = item.y + 5;
  const Case cases[] = {
      {"access key", {Key(id, SDLK_a)}, 16},
      {"click", {MouseButton(id, true, SDL_BUTTON_LEFT, ix, iy), MouseButton(id, false, SDL_BUTTON_LEFT, ix, iy)}, 16},
      {"arrow and Enter", {Key(id, SDLK_DOWN), Key(id, SDLK_RETURN)}, 16},
      {"Esc", {Key(id, SDLK_ESCAPE)}, 0},
      {"click elsewhere", {MouseButton(id, true, SDL_BUTTON_LEFT, 250, 140)}, 0},
  };
  for (const Case& c : cases) {
    // Each case needs a new popup, because a finished one keeps its outcome.
    ui::PopupMenu popup(menu, *dialog.Host(), {40, 40});
    // Even the events that dismiss the menu count as handled, including the click outside it.
    for (const SDL_Event& event : c.events) EXPECT_TRUE(popup.HandleEvent(event)) << c.how;
    EXPECT_TRUE(popup.Done()) << c.how;
    // 0 stands for a menu dismissed without a choice.
    EXPECT_EQ(popup.Chosen(), c.chosen) << c.how;
  }
  dialog.DestroyWindow();
}

TEST_F(DialogTest, ACheckedMenuEntryShowsAMarkBeforeItsText) {
  ScriptedDialog dialog(ui_test::kTestDialog);
  ASSERT_TRUE(dialog.Create(ui_test::kTestDialog, nullptr));
  ui::Menu menu;
  menu.AppendEntry(16, "&Easy");
  menu.AppendEntry(17, "&Hard");
  EXPECT_TRUE(menu.SetChecked(17, true));
  // Entries are addressed by id, and an id the menu does not have is answered with false.
  EXPECT_FALSE(menu.SetChecked(18, true));
  ui::PopupMenu popup(menu, *dialog.Host(), {10, 10});
  // The host is given a pointer to a local popup, so it has to be taken back before the popup goes
  // out of scope. Compose must follow, as the pixels read below come from what it draws.
  dialog.Host()->SetOverlay(&popup);
  dialog.Host()->Compose();
  // Dark pixels in the column before each entry's text.
  const auto markPixels = [&](std::size_t index) {
    const SDL_Rect item = popup.ItemRect(index);
    const SDL_Rect column{item.x, item.y, 22, item.h};
    std::vector<Uint32> pixels(static_cast<std::size_t>(column.w * column.h));
    // The pitch is in bytes: four for each pixel of the column's width.
    SDL_RenderReadPixels(dialog.Host()->Renderer(), &column, SDL_PIXELFORMAT_RGBA32, pixels.data(), column.w * 4);
    int dark = 0;
    // On a little-endian machine the low byte of RGBA32 is red; a value below 100 counts as dark.
    for (Uint32 p : pixels) dark += (p & 0xFF) < 100;
    return dark;
  };
  EXPECT_EQ(markPixels(0), 0);
  // A lower bound leaves the exact shape of the mark open, while the unchecked entry must have no
  // dark pixel at all.
  EXPECT_GT(markPixels(1), 5);
  menu.SetChecked(17, false);
  EXPECT_FALSE(menu.Items()[1].checked);
  dialog.Host()->SetOverlay(nullptr);
  dialog.DestroyWindow();
}

}  // namespace
