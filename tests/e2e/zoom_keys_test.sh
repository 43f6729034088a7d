#!/usr/bin/env bash
# Stray input on the real game: Enter and keypad Enter do not end it, keys do not press a clicked
# panel button, a drag that began outside a player view does not zoom it, and however many drags
# zoom a view in or out its robot stays in sight and the view comes back.
source "$(dirname "$0")/lib.sh"
e2e_begin zoom_keys

# Every X command of this test is bounded; a stuck one fails the test with the game's output.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed or did not return within 10s"; }
tap() { xdo key --window "$GAME_WINDOW" "$@"; }
# zoom_drag X0 X1 Y: a left drag along a row of the window, pressed at X0 and let go at X1.
zoom_drag() {
  local x0=$1 x1=$2 y=$3 step
  xdo mousemove --window "$GAME_WINDOW" "$x0" "$y" mousedown 1
  for step in 1 2 3 4; do
    xdo mousemove --window "$GAME_WINDOW" $((x0 + (x1 - x0) * step / 4)) "$y"
    sleep 0.03
  done
  xdo mouseup 1
}

start_xvfb
start_game
settled=$(wait_opening_zoom start)

step "Enter and keypad Enter"
tap Return
tap KP_Enter
sleep 0.5
game_running || fail "Enter or keypad Enter ended the game"
next_frame "$settled" after-enter >/dev/null

step "keys after a click on Restart"
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
restarted() { is_true "$(clear_colour_share "$(shot restart-zoom)" "$FIELD_VIEW") > 0.5"; }
wait_for 10 "Restart to start the opening zoom again" restarted
wait_opening_zoom after-restart >/dev/null
tap space Return KP_Enter
# A second restart would show the far-out field, mostly the dark clear colour, for about two seconds.
for n in 1 2 3 4; do
  sleep 0.25
  dark=$(clear_colour_share "$(shot "after-keys-$n")" "$FIELD_VIEW")
  is_true "$dark < 0.3" || fail "Space or Enter pressed Restart again (the field view is $dark dark)"
done
game_running || fail "a key after the click ended the game"

PLAYER1_VIEW=191x159+11+15
robot_share() { robot_paint_share "$(shot "$1")" "$PLAYER1_VIEW"; }
view_dark() { clear_colour_share "$(shot "$1")" "$PLAYER1_VIEW"; }
at_rest=$(robot_share view-at-rest)
is_true "$at_rest > 0.05" || fail "player 1's view does not show its robot at rest ($at_rest)"

step "a drag that began outside the view"
# Pressed on the margin left of player 1's view, moved into it and across it.
zoom_drag 3 190 94
sleep 0.3
after_margin=$(robot_share after-margin-drag)
is_true "$after_margin > 0.8 * $at_rest && $after_margin < 1.25 * $at_rest" ||
  fail "a drag pressed outside player 1's view zoomed it (robot share $at_rest -> $after_margin)"

step "zoomed in again and again"
for n in $(seq 11); do zoom_drag 106 190 94; done
sleep 0.3
closest=$(robot_share closest)
is_true "$closest > $at_rest" || fail "eleven zoom-in drags lost the robot (share $at_rest -> $closest)"
is_true "$(view_dark closest-dark) < 0.2" || fail "after eleven zoom-in drags player 1's view is dark"

step "zoomed out again and again"
for n in $(seq 12); do zoom_drag 106 22 94; done
sleep 0.3
farthest=$(robot_share farthest)
is_true "$farthest > 0.001 && $farthest < 0.5 * $at_rest" ||
  fail "twelve zoom-out drags did not leave the robot small but in sight (share $at_rest -> $farthest)"
is_true "$(view_dark farthest-dark) < 0.9" || fail "after twelve zoom-out drags player 1's view shows nothing"

step "and back"
zoom_drag 106 190 94
sleep 0.3
back=$(robot_share back)
is_true "$back > 2 * $farthest" || fail "a zoom-in drag did not bring the robot closer again ($farthest -> $back)"

xdo key --window "$GAME_WINDOW" Escape
expect_game_exit 0 "the Esc key"
e2e_pass
