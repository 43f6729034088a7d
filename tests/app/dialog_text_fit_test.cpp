// Every text of the game's panel and About box shows whole inside its control, clear of every other.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/app_fixture.h"
#include "app/control_panel.h"
#include "app/how_to_play_dialog.h"
#include "app/view_window.h"
#include "platform/ui/host_window.h"
#include "platform/ui/static_text.h"
#include "platform/ui/theme.h"

namespace {

using app_test::AppTest;

// What the host composed, as packed RGBA.
struct Composed {
  int width = 0;
  int height = 0;
  std::vector<Uint32> pixels;

  Uint32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Composed Compose(ui::Window& top) {
  top.Host()->Compose();
  Composed picture;
  SDL_GetRendererOutputSize(top.Renderer(), &picture.width, &picture.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  SDL_RenderReadPixels(top.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.width * 4);
  return picture;
}

Uint32 Packed(SDL_Color c) {
  SDL_Color copy = c;
  Uint32 packed = 0;
  std::memcpy(&packed, &copy, sizeof packed);
  return packed;
}

// The colour behind a control's text: the dialog's face, or a label's own (a player's score box).
Uint32 FaceOf(const ui::Window& control) {
  const auto* label = dynamic_cast<const ui::StaticText*>(&control);
  return Packed(label != nullptr ? label->Face() : ui::theme::kFace);
}

// Where a control's text shows: the box around its ink, every pixel that is not the face colour and
// changes when the text goes (the face a group box puts behind its title is not ink).
gfx::PixelRect WhereTheTextShows(ui::Window& top, ui::Window& control, const Composed& with) {
  const Uint32 face = FaceOf(control);
  const std::string text = control.GetWindowText();
  control.SetWindowText("");
  const Composed without = Compose(top);
  control.SetWindowText(text);
  gfx::PixelRect box{with.width, with.height, 0, 0};
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      if (with.At(x, y) == without.At(x, y) || with.At(x, y) == face) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

// A text that fits: it shows, it lies inside its control's rectangle, and the one-pixel ring around it
// is the control's face, so no frame, box, edge or other text crosses, covers or touches it.
std::string Misfit(ui::Window& top, ui::Window& control, const Composed& with) {
  const gfx::PixelRect shown = WhereTheTextShows(top, control, with);
  const gfx::PixelRect own = control.GetWindowRect();
  std::ostringstream out;
  out << '"' << control.GetWindowText() << "\" shows at " << shown.left << "," << shown.top << " .. " << shown.right
      << "," << shown.bottom << " in its control " << own.left << "," << own.top << " .. " << own.right << ","
      << own.bottom << ": ";
  if (shown.left >= shown.right) return out.str() + "nothing";
  if (shown.left < own.left || shown.top < own.top || shown.right > own.right || shown.bottom > own.bottom) {
    return out.str() + "beyond the control";
  }
  const Uint32 face = FaceOf(control);
  for (int y = shown.top - 1; y <= shown.bottom; ++y) {
    for (int x = shown.left - 1; x <= shown.right; ++x) {
      const bool ring = y < shown.top || y == shown.bottom || x < shown.left || x == shown.right;
      if (ring && with.At(x, y) != face) {
        out << "something else at " << x << "," << y;
        return out.str();
      }
    }
  }
  return "";
}

// The misfits among the texts of every control of dialog (nested dialogs included).
std::vector<std::string> Misfits(ui::Window& top, ui::Window& dialog) {
  const Composed with = Compose(top);
  std::vector<std::string> found;
  int texts = 0;
  std::vector<ui::Window*> pending(dialog.Children().begin(), dialog.Children().end());
  while (!pending.empty()) {
    ui::Window* control = pending.back();
    pending.pop_back();
    if (control->GetWindowText().empty()) continue;
    ++texts;
    const std::string misfit = Misfit(top, *control, with);
    if (!misfit.empty()) found.push_back(misfit);
  }
  EXPECT_GT(texts, 0);
  return found;
}

class DialogTextFitTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The logo is looked up in the game's data folder, where the game runs.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(GB_ASSETS_DIR);
  }
  void TearDown() override {
    std::filesystem::current_path(previousFolder_);
    AppTest::TearDown();
  }

  std::filesystem::path previousFolder_;
};

TEST_F(DialogTextFitTest, EveryTextOfTheControlPanelFitsItsControl) {
  ui::Dialog main(resources::kMainDialog);
  ASSERT_TRUE(main.Create(resources::kMainDialog, nullptr));
  ControlPanel panel;
  CreateControlDialog(&main, resources::kControlPanelPlaceholder, resources::kControlPanel, &panel);
  ASSERT_TRUE(panel.IsWindow());
  // The widest score the match shows.
  panel.GetDlgItem(resources::kPlayer1Score)->SetWindowText("10");
  const std::vector<std::string> misfits = Misfits(main, panel);
  EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}

TEST_F(DialogTextFitTest, EveryTextOfTheHowToPlayPageFitsItsControl) {
  HowToPlayDialog page(input::KeyBindings::Defaults());
  ASSERT_TRUE(page.Create(resources::kHowToPlayBox, nullptr));
  const std::vector<std::string> misfits = Misfits(page, page);
  EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}

TEST_F(DialogTextFitTest, EveryTextOfTheAboutBoxFitsItsControl) {
  AboutDialog about;
  ASSERT_TRUE(about.Create(resources::kAboutBox, nullptr));
  const std::vector<std::string> misfits = Misfits(about, about);
  EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}

}  // namespace
