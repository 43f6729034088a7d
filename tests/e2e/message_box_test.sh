#!/usr/bin/env bash
# A message box is one of the game's own light dialogs, and it does not hold the game: SIGTERM ends
# the game while a box is up, and killed by SIGKILL the game leaves neither the box nor its own
# window on the screen.
source "$(dirname "$0")/lib.sh"
e2e_begin message_box

# Without a sound device the game reports "Unable to init" in a box as it starts, before its window
# shows.
box_shown() { named_window bass >/dev/null; }
box_gone() { ! named_window bass >/dev/null; }
game_window_gone() { ! named_window Gridbrawl >/dev/null; }
wait_for_sound_box() {
  step "waiting for the sound report"
  wait_for 20 "the box of the sound report" box_shown
  box=$(named_window bass)
}

start_xvfb
launch_game SDL_AUDIODRIVER=nonexistent
wait_for_sound_box
# The dialogs' light face, with the dark text in its upper part and the OK button's frame below.
drawn_light() {
  local picture
  picture=$(shot box "$box")
  [ "$(pixel_luma "$picture" 3 3)" -gt 200 ] &&
    [ "$(convert "$picture[0x12+8+8]" +repage -threshold 50% -negate -format '%[fx:mean]' info: 2>/dev/null |
      awk '{ print ($1 > 0.02) }')" = 1 ]
}
wait_for 10 "the box drawn in the dialogs' light look" drawn_light
[ -z "$(ps -o pid= --ppid "$GAME_PID" | tr -d ' ')" ] || fail "the box runs in a process of its own"

step "SIGTERM with the box up"
kill -TERM "$GAME_PID"
expect_game_exit 0 "SIGTERM while the box was up"
wait_for 10 "the box to leave the screen" box_gone

step "SIGKILL with the box up"
launch_game SDL_AUDIODRIVER=nonexistent
wait_for_sound_box
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
wait_for 10 "the box to leave the screen" box_gone
wait_for 10 "the game's window to go" game_window_gone

e2e_pass
