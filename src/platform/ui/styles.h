// Window styles, key-state bits, commands and notifications, by the numbers the game's templates use.
#pragma once

#include <cstdint>

namespace ui {

// Window styles.
constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsDisabled = 0x08000000;
constexpr std::uint32_t kWsClipSiblings = 0x04000000;
constexpr std::uint32_t kWsClipChildren = 0x02000000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsGroup = 0x00020000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kDsModalFrame = 0x80;

// Extended styles.
constexpr std::uint32_t kWsExStaticEdge = 0x00020000;
constexpr std::uint32_t kWsExClientEdge = 0x00000200;

// Static control styles.
constexpr std::uint32_t kSsLeft = 0x0;
constexpr std::uint32_t kSsCenter = 0x1;
constexpr std::uint32_t kSsTypeMask = 0x1F;
constexpr std::uint32_t kSsSunken = 0x1000;

// Button styles: where a group box sets its title.
constexpr std::uint32_t kBsCenter = 0x300;
constexpr std::uint32_t kBsAlignMask = 0x300;

// Show commands.
constexpr int kSwHide = 0;
constexpr int kSwShow = 5;
constexpr int kSwShowDefault = 10;

// Mouse key-state bits as handlers receive them.
constexpr unsigned kMkLButton = 0x1;
constexpr unsigned kMkRButton = 0x2;
constexpr unsigned kMkShift = 0x4;
constexpr unsigned kMkControl = 0x8;
constexpr unsigned kMkMButton = 0x10;

// Dialog results and the standard command ids.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
// A modal run that ended without EndDialog, because its window was destroyed.
constexpr int kModalDestroyed = -1;

// Notification a button sends to its parent when clicked.
constexpr int kBnClicked = 0;

// Notifications a slider sends to its parent: moved while dragged, and the drag ended.
constexpr int kTbThumbTrack = 5;
constexpr int kTbEndTrack = 8;

// Check box states.
constexpr int kBstUnchecked = 0;
constexpr int kBstChecked = 1;

enum class MouseButton { kLeft, kMiddle, kRight };

constexpr unsigned ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft: return kMkLButton;
    case MouseButton::kMiddle: return kMkMButton;
    case MouseButton::kRight: return kMkRButton;
  }
  return 0;
}

}  // namespace ui
