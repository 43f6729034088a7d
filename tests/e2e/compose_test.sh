#!/usr/bin/env bash
# The window composed in parts: after play has changed the views tick by tick, the paused window
# shows exactly what composing the whole window again shows, so no part of it was left stale.
source "$(dirname "$0")/lib.sh"
e2e_begin compose

start_xvfb
start_game
wait_opening_zoom zoom >/dev/null

step "play"
press_keys_for 1.5 w a Up Right
press_keys_for 1.0 s d LCTRL Down Left
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
# Paused, the views draw no more frames: the window settles once the last one is composed.
settled() {
  local a b
  a=$(shot settle-a)
  sleep 0.3
  b=$(shot settle-b)
  [ "$(compare -metric AE "$a" "$b" null: 2>&1)" = 0 ]
}
wait_for 10 "the paused window to stop changing" settled
paused=$(shot paused)

step "compose the whole window"
# Unmapped and mapped again, the window is exposed and composed whole.
timeout 5 xdotool windowunmap --sync "$GAME_WINDOW" || fail "could not unmap the game window"
timeout 5 xdotool windowmap --sync "$GAME_WINDOW" || fail "could not map the game window again"
exposed_matches() {
  exposed=$(shot exposed)
  [ "$(compare -metric AE "$paused" "$exposed" null: 2>&1)" = 0 ]
}
wait_for 10 "the window composed whole to match the one composed in parts" exposed_matches
e2e_pass
