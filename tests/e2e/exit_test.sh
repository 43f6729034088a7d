#!/usr/bin/env bash
# Every way a player leaves the game ends it with status 0: Quit, the close box, and Esc.
source "$(dirname "$0")/lib.sh"
e2e_begin exit

start_xvfb

step "Quit button"
start_game
wait_first_frame >/dev/null
# shellcheck disable=SC2086
click_at $QUIT_BUTTON
expect_game_exit 0 "the Quit button"

# No window manager here, so the test plays its part: the close box makes a window manager send
# WM_DELETE_WINDOW to the window.
step "close box"
[ -x "${E2E_WM_CLOSE:-}" ] || fail "the close box helper was not built (needs the X11 development files)"
start_game
wait_first_frame >/dev/null
bounded "$E2E_WM_CLOSE" "$GAME_WINDOW" || fail "could not send WM_DELETE_WINDOW to the game window"
expect_game_exit 0 "the close box"

step "Esc key"
start_game
wait_first_frame >/dev/null
xdotool key Escape
expect_game_exit 0 "the Esc key"

e2e_pass
