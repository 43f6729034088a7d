// What SDL misses about a full-screen window taken off the screen and put back, seen on the X server.
#pragma once

#include <SDL.h>

namespace ui {

// SDL 2.26 takes an unmap followed by the window manager's reparenting with the same request
// serial for the manager's own framing, and reports neither the window hidden nor shown again; so it
// never asks again for the full screen a withdrawn window loses. These let the window layer see the
// X server's unmap notices (as SDL_SYSWMEVENT events, in order with SDL's own) and ask itself.

// Has SDL queue the X server's unmap notices, and no other raw X events. Nothing where SDL does not
// run on X.
void KeepUnmapNotices();
// Whether the event is the X server's notice that the window was unmapped.
bool IsUnmapNotice(const SDL_Event& event, SDL_Window* window);
// Asks the window manager to show the window full screen, leaving SDL's own state as it is (SDL
// still counts the window full screen). False where the window is not on an X server.
bool AskWindowManagerForFullScreen(SDL_Window* window);

}  // namespace ui
