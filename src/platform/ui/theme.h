// The colours of the classic dialog look.
#pragma once

#include <SDL.h>

namespace ui::theme {

// Names the opaque colours that controls paint with, so that they look alike. A push button picks
// its face from the first three, and static text erases with kFace, so changing one value affects
// several controls.
constexpr SDL_Color kFace{240, 240, 240, 255};
constexpr SDL_Color kHotFace{229, 241, 251, 255};
constexpr SDL_Color kPressedFace{204, 228, 247, 255};
constexpr SDL_Color kHighlight{255, 255, 255, 255};
constexpr SDL_Color kLight{227, 227, 227, 255};
constexpr SDL_Color kShadow{160, 160, 160, 255};
constexpr SDL_Color kDarkShadow{105, 105, 105, 255};
constexpr SDL_Color kFrame{0, 0, 0, 255};
constexpr SDL_Color kText{0, 0, 0, 255};
constexpr SDL_Color kGrayText{109, 109, 109, 255};
constexpr SDL_Color kWindow{255, 255, 255, 255};
constexpr SDL_Color kMenuHighlight{0, 120, 215, 255};
constexpr SDL_Color kMenuHighlightText{255, 255, 255, 255};

}  // namespace ui::theme
