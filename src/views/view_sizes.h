// The outer pixel sizes of the three views, from the main window's layout in dialog units.
#pragma once

namespace view_sizes {

// Dialog units to pixels at 96 DPI: base units 6 x 13, so x * 1.5 and y * 1.625, rounded.
constexpr int DialogXToPixels(int x) { return (x * 3 + 1) / 2; }
constexpr int DialogYToPixels(int y) { return (y * 13 + 4) / 8; }

// The placeholders the views replace: field 519 x 343, each player view 130 x 100 dialog units.
constexpr int kFieldWidth = DialogXToPixels(519);
constexpr int kFieldHeight = DialogYToPixels(343);
constexpr int kPlayerWidth = DialogXToPixels(130);
constexpr int kPlayerHeight = DialogYToPixels(100);

static_assert(kFieldWidth == 779 && kFieldHeight == 557, "the field view is 779 x 557 pixels");
static_assert(kPlayerWidth == 195 && kPlayerHeight == 163, "a player view is 195 x 163 pixels");

}  // namespace view_sizes
