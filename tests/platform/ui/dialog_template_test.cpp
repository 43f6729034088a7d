// Dialog units to pixels, and menu texts with their access keys.
#include <gtest/gtest.h>

#include "platform/ui/dialog_template.h"
#include "platform/ui/font.h"
#include "platform/ui/menu.h"

namespace {

// Checks the conversion of dialog units to pixels, the lookup of the dialog font and the rules for
// menu texts and separators by calling the ui code directly, with no window open. Position and
// size are rounded separately and then added: for the field view 23 * 13 / 8 gives 37 and 343 * 13
// / 8 gives 557, so the bottom is 594, while converting 366 in one go would give 595. The
// conversion and access key tests walk tables of inputs and expected results.
TEST(DialogUnitsTest, ConvertsEachValueWithTheBaseUnitsAndRoundsHalvesUp) {
  struct Case {
    ui::DialogUnitRect units;
    gfx::PixelRect pixels;
  };
  const Case cases[] = {
      {{0, 0, 544, 375}, {0, 0, 816, 609}},        // the main window's client area
      {{12, 23, 519, 343}, {18, 37, 797, 594}},    // field view: 779 x 557
      {{6, 8, 130, 100}, {9, 13, 204, 176}},       // player view: 195 x 163
      {{409, 8, 130, 100}, {614, 13, 809, 176}},   // 409 * 1.5 = 613.5 rounds up
      {{191, 8, 160, 95}, {287, 13, 527, 167}},    // control panel: 240 x 154
      {{33, 1, 93, 20}, {50, 2, 190, 35}},         // the logo's picture: 140 x 33
  };
  for (const Case& c : cases) {
    const gfx::PixelRect r = ui::DialogUnitsToPixels(c.units);
    EXPECT_EQ(r.left, c.pixels.left) << c.units.x;
    EXPECT_EQ(r.top, c.pixels.top) << c.units.y;
    EXPECT_EQ(r.right, c.pixels.right) << c.units.width;
    EXPECT_EQ(r.bottom, c.pixels.bottom) << c.units.height;
  }
}

// 8 * 96 / 72 is 10.67, which rounds to 11.
TEST(DialogUnitsTest, EightPointFontIsElevenPixelsAtNinetySixDpi) { EXPECT_EQ(ui::PointsToPixels(8), 11); }

TEST(DialogUnitsTest, FontconfigFindsTheDialogFamily) {
  const std::string file = ui::FindFontFile(ui::kDialogFontFamily);
  // A substring is enough, because the directory in front of the file name depends on the system.
  EXPECT_NE(file.find("DejaVuSansCondensed"), std::string::npos) << file;
  ui::ReleaseFontLookup();
}

// The key comes back in lower case, and the index counts in the shown text, so "E&xit" gives 'x'
// at 1. A doubled ampersand shows as one and a trailing one stays as it is; neither sets a key,
// which reads as 0 and -1.
TEST(MenuTextTest, AmpersandMarksTheAccessKeyAndIsNotShown) {
  struct Case {
    const char* text;
    const char* shown;
    char key;
    int index;
  };
  const Case cases[] = {
      {"&About Gridbrawl...", "About Gridbrawl...", 'a', 0},
      {"E&xit", "Exit", 'x', 1},
      {"Salt && Pepper", "Salt & Pepper", 0, -1},
      {"Plain", "Plain", 0, -1},
      {"Trailing&", "Trailing&", 0, -1},
  };
  for (const Case& c : cases) {
    const ui::MenuLabel label = ui::ParseMenuText(c.text);
    EXPECT_EQ(label.text, c.shown);
    EXPECT_EQ(label.accessKey, c.key) << c.text;
    EXPECT_EQ(label.accessIndex, c.index) << c.text;
  }
}

TEST(MenuTextTest, PopupDropsSeparatorsAtTheEdgesAndDoubledOnes) {
  ui::Menu menu;
  menu.AppendSeparator();
  menu.AppendEntry(16, "&About Gridbrawl...");
  menu.AppendSeparator();
  menu.AppendSeparator();
  menu.AppendEntry(17, "&Help");
  menu.AppendSeparator();
  const auto items = menu.VisibleItems();
  // Of the six items added, the two entries and one separator between them remain; the assertion
  // stops the test before a shorter list is indexed.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, 16u);
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(items[2].id, 17u);
}

}  // namespace
