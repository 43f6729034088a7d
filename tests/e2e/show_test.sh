#!/usr/bin/env bash
# Who is who and what is happening, read from screenshots of the real game: player 2's robot in its
# blue, P pausing the match with the PAUSED sign over the field and Pause drawn held, then resuming
# it with the sign gone; and the How to play page, from the menu and from the About box.
source "$(dirname "$0")/lib.sh"
e2e_begin show

start_xvfb
start_game
kickoff=$(wait_opening_zoom zoom)

step "player 2's paint"
# The robots' own lights glow blue too, so player 1's box holds a little of it.
read -r -a robots <<<"$(robot_centres "$kickoff")"
[ "${#robots[@]}" = 4 ] || fail "could not find both robots in the field view"
robot_box() { echo "70x50+$((20 + $(printf '%.0f' "$1") - 35))+$((180 + $(printf '%.0f' "$2") - 25))"; }
left_blue=$(player2_paint_share "$kickoff" "$(robot_box "${robots[0]}" "${robots[1]}")")
right_blue=$(player2_paint_share "$kickoff" "$(robot_box "${robots[2]}" "${robots[3]}")")
is_true "$right_blue > 0.1 && $left_blue < 0.2 * $right_blue" ||
  fail "player 2's robot (right) is not the blue one: blue share $left_blue at the left, $right_blue at the right"

# The sign's yellow board, in pixels of a band across the field's middle (the logo and the robots'
# hazard stripes are yellow too, elsewhere), and Pause's face left of its label.
SIGN_COLOUR="rgb(255,214,64)"
SIGN_BAND=400x40+207+295
sign_pixels() {
  convert "$1[$SIGN_BAND]" +repage -fuzz 6% -fill white -opaque "$SIGN_COLOUR" -fill black +opaque white \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
PAUSE_FACE="388 60"
pause_drawn_held() { is_true "$(pixel_luma "$1" $PAUSE_FACE) < 230"; }

[ "$(sign_pixels "$kickoff")" = 0 ] || fail "a sign shows over the field before anything happened"
pause_drawn_held "$kickoff" && fail "Pause is drawn held before the match was paused"

step "P pauses"
xdotool key p
paused_shows() {
  paused=$(shot paused)
  [ "$(sign_pixels "$paused")" -gt 400 ] && pause_drawn_held "$paused"
}
wait_for 10 "P to show the PAUSED sign over the field and Pause held" paused_shows
sleep 0.3
still=$(shot still-paused)
[ "$(region_diff "$paused" "$still" "$FIELD_STRIP")" = 0 ] || fail "the field moved while paused"

step "P resumes"
xdotool key p
resumed_shows() {
  resumed=$(shot resumed)
  [ "$(sign_pixels "$resumed")" = 0 ] && ! pause_drawn_held "$resumed"
}
wait_for 10 "a second P to take the sign away and release Pause" resumed_shows

step "how to play"
# The menu's P is its access key; the page is a dialog of the game's, Esc closes it.
xdotool mousemove --window "$GAME_WINDOW" 245 20 click 3
sleep 0.3
xdotool key p
wait_for_window '^How to play$' >/dev/null || fail "the menu's How to play did not open the page"
xdotool key Escape
wait_for 10 "Esc to close the How to play page" window_gone '^How to play$'
# The About box's button (template 49,127 70x14: 74,206 105x23) opens it too, over the box.
xdotool key F1
about=$(wait_for_window '^About Gridbrawl$') || fail "F1 did not open the About box"
xdotool mousemove --window "$about" 126 217 click 1
wait_for_window '^How to play$' >/dev/null || fail "the About box's How to play did not open the page"
xdotool key Escape
wait_for 10 "Esc to close the page opened from the About box" window_gone '^How to play$'
xdotool key Escape
wait_for 10 "Esc to close the About box" window_gone '^About Gridbrawl$'
game_running || fail "closing the page and the box ended the game"

e2e_pass
