// The game's message boxes: laid out around their text, answered by their keys, and holding every
// window's timer while they are open.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <thread>

#include "platform/ui/dialog_message_sink.h"
#include "platform/ui/font.h"
#include "platform/ui/message_box_dialog.h"
#include "ui_fixture.h"

namespace {

using ui_test::Key;
using ui_test::Post;

// Checks the layout computed for a text and its buttons, the result each key gives, and that
// another window's timer stays quiet meanwhile. The layout test only inspects the template and
// opens no box. The other tests open boxes that block until answered, so the answering key must
// already be in SDL's queue when the box opens, or the test would hang.
class MessageBoxTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!ui::DialogFontAvailable()) GTEST_SKIP() << "the dialogs' font is not installed";
  }
};

// A missing id is recorded as a failure, and the first control stands in so that the caller still
// gets a valid reference. The box must therefore have at least one control.
const ui::ControlTemplate& Control(const ui::DialogTemplate& box, int id) {
  for (const ui::ControlTemplate& control : box.controls) {
    if (control.id == id) return control;
  }
  ADD_FAILURE() << "no control " << id;
  return box.controls.front();
}

TEST_F(MessageBoxTest, TheBoxFitsItsTextAndCentresItsButtonsBelowIt) {
  ui::Font font;
  ASSERT_TRUE(font.Open(ui::kDialogFontFamily, ui::kDialogFontPixels));
  const std::string longLine(400, 'x');
  struct Case {
    const char* how;
    std::string text;
    std::vector<std::string> buttons;
  };
  // The last case holds a run of 400 letters without a space, so breaking at spaces alone cannot
  // keep it within the 460-pixel limit below.
  const Case cases[] = {
      {"one short line", "Unable to init", {"OK"}},
      {"a question", "Leave the match?", {"Leave", "Stay"}},
      {"paragraphs", "first line\n\nthird line, after an empty one", {"OK"}},
      {"a line far too long for one row", std::string(60, 'w') + " " + longLine + " end", {"OK"}},
  };
  for (const Case& c : cases) {
    const ui::DialogTemplate box = ui::MessageBoxTemplate("caption", c.text, c.buttons, font.Handle());
    EXPECT_EQ(box.caption, "caption") << c.how;
    const ui::ControlTemplate& text = box.controls.front();
    EXPECT_EQ(text.text, c.text) << c.how;
    EXPECT_EQ(box.controls.size(), c.buttons.size() + 1) << c.how;
    // The box stays narrower than the game window, and the text's rectangle holds it all wrapped.
    EXPECT_LE(ui::DialogUnitsToPixelsX(box.width), 460) << c.how;
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(font.Handle(), "x", &width, &height);
    EXPECT_GE(ui::DialogUnitsToPixelsY(text.rect.height), height) << c.how;
    const ui::ControlTemplate& first = Control(box, ui::kIdOk);
    EXPECT_EQ(first.kind, ui::ControlKind::kDefaultPushButton) << c.how;
    EXPECT_EQ(first.text, c.buttons.front()) << c.how;
    EXPECT_GE(first.rect.y, text.rect.y + text.rect.height) << c.how;
    EXPECT_LE(first.rect.y + first.rect.height, box.height) << c.how;
    const ui::ControlTemplate& last = c.buttons.size() > 1 ? Control(box, ui::kIdCancel) : first;
    // The margins must match exactly: in a box 200 wide with buttons from 60 to 140, 60 equals 200
    // - 140. A single button is both first and last.
    EXPECT_EQ(first.rect.x, box.width - (last.rect.x + last.rect.width)) << c.how << ": the buttons are not centred";
  }
  // Each line shown takes a line's height: three lines are taller than one.
  const auto textHeight = [&](const char* text) {
    return ui::MessageBoxTemplate("", text, {"OK"}, font.Handle()).controls.front().rect.height;
  };
  EXPECT_GT(textHeight("a\nb\nc"), 2 * textHeight("a"));
  EXPECT_GT(textHeight((std::string(60, 'w') + " " + longLine).c_str()), textHeight("a"));
}

TEST_F(MessageBoxTest, KeysAnswerAsEachBoxSays) {
  struct Case {
    const char* how;
    std::vector<std::string> buttons;
    ui::MessageBoxDialog::Escape escape;
    SDL_Keycode key;
    int result;
  };
  // Escape follows the box's policy, not the buttons present: under kLastButton a box with only OK
  // still returns kIdCancel, so its caller can tell Escape from Enter.
  const Case cases[] = {
      {"Enter in a report", {"OK"}, ui::MessageBoxDialog::Escape::kLastButton, SDLK_RETURN, ui::kIdOk},
      {"Esc in a report", {"OK"}, ui::MessageBoxDialog::Escape::kLastButton, SDLK_ESCAPE, ui::kIdCancel},
      {"Enter in a question", {"Leave", "Stay"}, ui::MessageBoxDialog::Escape::kFirstButton, SDLK_RETURN, ui::kIdOk},
      {"Esc where it confirms", {"Leave", "Stay"}, ui::MessageBoxDialog::Escape::kFirstButton, SDLK_ESCAPE,
       ui::kIdOk},
      {"Esc where it declines", {"Restart", "Stay"}, ui::MessageBoxDialog::Escape::kLastButton, SDLK_ESCAPE,
       ui::kIdCancel},
  };
  for (const Case& c : cases) {
    ui::MessageBoxDialog box("caption", "text", c.buttons, c.escape);
    // Queued first because RunModal returns only once the box is answered; id 0 serves because the
    // box's own window id is not known here.
    Post(Key(0, c.key));
    EXPECT_EQ(box.RunModal(), c.result) << c.how;
  }
}

// A window with a timer of its own, counting what it hears.
class Ticker : public ui::Dialog {
 public:
  Ticker() : ui::Dialog(ui_test::kTestDialog) {}
  void OnTimer(unsigned) override { ++ticks; }
  int ticks = 0;
};

TEST_F(MessageBoxTest, NoTimerFiresWhileABoxIsOpenAndTheQuestionSaysWhatWasAnswered) {
  Ticker ticker;
  ASSERT_TRUE(ticker.Create(ui_test::kTestDialog, nullptr));
  ticker.SetTimer(0, 1);
  ui::DialogMessageSink sink;
  // The timer is overdue as each box opens; the first round of the box's loop would deliver it.
  const auto overdue = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
  overdue();
  Post(Key(0, SDLK_RETURN));
  sink.Show(nullptr, report::Message{"text", "caption", report::MessageIcon::None, false});
  overdue();
  Post(Key(0, SDLK_ESCAPE));
  // The question's last field decides what Escape means: true makes it count as Leave, while false
  // in the next question makes it decline.
  EXPECT_TRUE(sink.Ask(nullptr, report::Question{"Leave the match?", "caption", "Leave", "Stay", true}));
  overdue();
  Post(Key(0, SDLK_ESCAPE));
  EXPECT_FALSE(sink.Ask(nullptr, report::Question{"Restart the match?", "caption", "Restart", "Stay", false}));
  EXPECT_EQ(ticker.ticks, 0);
  // At least 15 ms have passed on a 1 ms period, yet this round delivers a single tick: missed
  // periods are not made up.
  ui::WindowSystem::Get().PumpOnce(std::chrono::milliseconds(0));
  EXPECT_EQ(ticker.ticks, 1);
}

}  // namespace
