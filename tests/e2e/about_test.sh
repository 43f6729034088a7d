#!/usr/bin/env bash
# The About box: F1 and the right-click menu open it over the game, the match stands still while it
# is open, and closing it returns to the same match with the keys working again.
source "$(dirname "$0")/lib.sh"
e2e_begin about

start_xvfb
start_game
settled=$(wait_opening_zoom zoom)

# Player 1 backs away from the kick-off first, so a reset of the match would show.
read -r -a kickoff <<<"$(robot_centres "$settled")"
[ "${#kickoff[@]}" = 4 ] || fail "could not find both robots in the field view"
step "backing away"
hold_keys s
left_kickoff() { read -r -a moved <<<"$(robot_centres "$(shot backing)")"; is_true "${moved[0]:-999} < ${kickoff[0]} - 20"; }
wait_for 15 "player 1's robot to back away" left_kickoff
release_keys s
step "coming to rest"
before=$(wait_field_settled 30 before-about)
read -r -a places <<<"$(robot_centres "$before")"

# The About box covers the middle of the field view; the strip left of it holds player 1's robot.
LEFT_OF_ABOUT=250x400+20+190

step "F1"
xdotool key F1
about=$(wait_for_window '^About Gridbrawl$') || fail "F1 did not open the About box"
size=$(xdotool getwindowgeometry "$about" | awk '/Geometry/ { print $2 }')
[ "$size" = 260x245 ] || fail "the About box is $size, expected 260x245"
# Its OK button (template 59,105 50x14: 89,171 75x23) has a dark frame on plain background.
ok_button_drawn() {
  local picture
  picture=$(shot about "$about")
  [ "$(pixel_luma "$picture" 126 160)" -gt 200 ] && [ "$(pixel_luma "$picture" 126 171)" -lt 150 ] &&
    [ "$(pixel_luma "$picture" 126 193)" -lt 150 ] && [ "$(pixel_luma "$picture" 126 194)" -gt 200 ]
}
wait_for 10 "the About box to show its OK button in place" ok_button_drawn

# The match stands still while the box is open, keys or not.
open_a=$(shot about-open-a)
press_keys_for 1 w
open_b=$(shot about-open-b)
[ "$(region_diff "$open_a" "$open_b" "$LEFT_OF_ABOUT")" = 0 ] || fail "the match moved while the About box was open"

xdotool mousemove --window "$about" 126 182 click 1
wait_for 10 "OK to close the About box" window_gone '^About Gridbrawl$'
game_running || fail "the game ended when the About box closed"
after=$(next_frame "$open_b" after-about)
near_places "${places[*]}" "$(robot_centres "$after")" ||
  fail "the match changed while the About box was open (${places[*]} -> $(robot_centres "$after"))"

# The keyboard belongs to the game again.
hold_keys w
came_back() { read -r -a moved <<<"$(robot_centres "$(shot driving)")"; is_true "${moved[0]:-0} > ${places[0]} + 10"; }
wait_for 15 "W to move player 1's robot after the About box closed" came_back
release_keys w

# The right-click menu on the window's background holds the same entry; A is its access key, and
# the box comes afresh each time. Esc closes it too.
step "menu"
xdotool mousemove --window "$GAME_WINDOW" 245 20 click 3
sleep 0.3
menu=$(shot menu)
[ "$(region_diff "$settled" "$menu" 150x30+245+18)" -gt 200 ] || fail "right-clicking the background showed no menu"
xdotool key a
about=$(wait_for_window '^About Gridbrawl$') || fail "the menu's A did not open the About box"
xdotool key Escape
wait_for 10 "Esc to close the About box" window_gone '^About Gridbrawl$'
game_running || fail "Esc in the About box ended the game"

e2e_pass
