// Window styles, key-state bits, commands and notifications.
#pragma once

#include <cstdint>

namespace ui {

// Where a static text sets its lines and a group box its title.
enum class TextAlign : std::uint8_t { kLeft, kCentre };

// What a window shows round itself and how it takes part in its dialog. The edges nest from the outside
// in: the border, the thin sunken edge, the sunken edge; each makes the client area smaller.
struct WindowStyle {
  bool visible = false;
  bool disabled = false;
  bool tabStop = false;         // Tab moves the focus to it
  bool border = false;          // a one-pixel frame round a child window
  bool thinSunkenEdge = false;  // one pixel
  bool sunkenEdge = false;      // two pixels
  bool sunkenText = false;      // a static text drawn in a thin sunken box inside its client area
  TextAlign align = TextAlign::kLeft;

  friend bool operator==(const WindowStyle&, const WindowStyle&) = default;
};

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
