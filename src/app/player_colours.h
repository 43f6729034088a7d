// Each player's colour, as its robot is painted: on its camera's frame and label and its score box.
#pragma once

#include <SDL.h>

namespace player_colours {

// Player 1's orange hull and player 2's blue one, with a text colour that reads on each.
constexpr SDL_Color kPlayer1{242, 157, 31, 255};
constexpr SDL_Color kPlayer2{40, 140, 240, 255};
constexpr SDL_Color kOnPlayer1{0, 0, 0, 255};
constexpr SDL_Color kOnPlayer2{255, 255, 255, 255};

constexpr SDL_Color Of(int player) { return player == 0 ? kPlayer1 : kPlayer2; }
constexpr SDL_Color TextOn(int player) { return player == 0 ? kOnPlayer1 : kOnPlayer2; }

}  // namespace player_colours
