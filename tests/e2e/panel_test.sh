#!/usr/bin/env bash
# The control panel on the real game: a goal shows in the score label and Restart sets it back to
# "0" and starts the opening zoom again; Pause freezes the match and a second Pause resumes it;
# the Sound box silences the output and brings it back.
source "$(dirname "$0")/lib.sh"
e2e_begin panel

start_xvfb
start_game

# The opening zoom steps 0.1 per tick from 10 and the field picture is 775/zoom pixels wide, so two
# pictures during the zoom tell how long a tick takes on this machine, however loaded it is.
zoom_sample() {
  local before after picture width
  before=$EPOCHREALTIME
  picture=$(shot "zoom-sample")
  after=$EPOCHREALTIME
  width=$(field_picture_width "$picture")
  echo "$(awk "BEGIN { printf \"%.3f\", ($before + $after) / 2 }") $width"
}
step "opening zoom"
wait_first_frame >/dev/null
read -r t_a w_a <<<"$(zoom_sample)"
sleep 0.5
read -r t_b w_b <<<"$(zoom_sample)"
tick_seconds=$(awk "BEGIN {
  ticks = (775 / $w_a - 775 / $w_b) / 0.1
  if ($w_a > 0 && $w_b < 700 && ticks >= 3) print ($t_b - $t_a) / ticks; else print 0.025 }")
step "one tick takes about ${tick_seconds}s (field $w_a then $w_b pixels wide)"
start_picture=$(wait_opening_zoom zoom)

# A goal from the kick-off, found with the headless simulator: player 2 backs off turning for 10 to
# 30 ticks and keeps backing away; player 1 drives straight and pushes the ball into the goal.
step "goal"
hold_keys w Down Left
sleep "$(awk "BEGIN { print 20 * $tick_seconds }")"
release_keys Left
label_changed() {
  scored=$(shot scoring)
  [ "$(region_diff "$start_picture" "$scored" "$PLAYER1_SCORE")" -gt 20 ]
}
wait_for "$(awk "BEGIN { print int(200 * $tick_seconds) + 20 }")" "player 1's score label to change after a goal" label_changed
release_keys w Down
[ "$(region_diff "$start_picture" "$scored" "$PLAYER2_SCORE")" = 0 ] ||
  fail "player 2's score label changed although player 1 scored"
goal_picture=$(shot goal)

step "restart"
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
labels_zero() {
  restarted=$(shot restarted)
  [ "$(region_diff "$start_picture" "$restarted" "$PLAYER1_SCORE")" = 0 ] &&
    [ "$(region_diff "$start_picture" "$restarted" "$PLAYER2_SCORE")" = 0 ]
}
wait_for 10 "both score labels to read 0 again after Restart" labels_zero
zoom_restarted() { is_true "$(clear_colour_share "$(shot zoom-again)" "$FIELD_VIEW") > 0.5"; }
wait_for 10 "Restart to start the opening zoom again" zoom_restarted
kickoff=$(wait_opening_zoom restart)
read -r -a robots <<<"$(robot_centres "$kickoff")"
read -r -a first_kickoff <<<"$(robot_centres "$start_picture")"
near_places "${first_kickoff[*]}" "${robots[*]}" || fail "Restart did not bring the robots back to the kick-off (${first_kickoff[*]} -> ${robots[*]})"
[ "$(region_diff "$goal_picture" "$kickoff" "$PLAYER1_SCORE")" -gt 20 ] || fail "the goal's label and the restarted one look alike"

step "pause"
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
wait_for 10 "Pause to freeze the picture" window_frozen paused
# Keys do nothing while paused.
press_keys_for 1 s
[ "$(region_diff "$FROZEN_PICTURE" "$(shot paused-keys)" 816x609+0+0)" = 0 ] || fail "the picture changed while paused"
# A second Pause resumes: the robot answers its key again.
hold_keys s
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
resumed() {
  local x y
  x=$(printf '%.0f' "${robots[0]}")
  y=$(printf '%.0f' "${robots[1]}")
  is_true "$(robot_paint_share "$(shot resumed)" "70x50+$((x - 15))+$((y + 155))") < 0.5"
}
wait_for 15 "the match to resume after the second Pause" resumed
release_keys s

step "sound"
audio_grows() { [ "$(audio_size)" -gt $(($1 + 65536)) ]; }
wait_for 10 "the background track to play" audio_tail_sounding
# ticked TAG ">" or "<": whether the Sound box's dark check mark covers more or less than a tenth of it.
ticked() {
  local mark
  mark=$(convert "$(shot "sound-$1")[$SOUND_BOX_MARK]" -colorspace gray -threshold 40% -negate -format '%[fx:mean]' info:)
  is_true "$mark $2 0.1"
}
ticked on ">" || fail "the Sound box is not ticked at start-up"
# shellcheck disable=SC2086
click_at $SOUND_BOX
wait_for 10 "unticking Sound to silence the output" audio_tail_silent
silent_from=$(audio_size)
wait_for 10 "more output after unticking Sound" audio_grows "$silent_from"
[ "$(tail -c +$((silent_from + 1)) "$E2E_TMP/audio.raw" | tr -d '\000' | wc -c)" = 0 ] ||
  fail "sound played after Sound was unticked"
# The box repaints on the frame after the click, which a loaded machine may take a while to draw.
wait_for 10 "the Sound box to lose its check mark" ticked off "<"
# shellcheck disable=SC2086
click_at $SOUND_BOX
wait_for 10 "ticking Sound again to make sound" audio_tail_sounding
wait_for 10 "the Sound box to show its check mark again" ticked on-again ">"

e2e_pass
