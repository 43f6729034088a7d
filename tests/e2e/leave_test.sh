#!/usr/bin/env bash
# Nothing lost by accident: Esc before any goal leaves at once, as ever; after a goal it asks "Leave
# the match?" in the game's own box, where Stay keeps the match and a second Esc leaves.
source "$(dirname "$0")/lib.sh"
e2e_begin leave

start_xvfb
jwm -f "$(dirname "$0")/jwmrc" >"$E2E_TMP/wm.log" 2>&1 {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 "the window manager to start" wm_running

# The question's box is named as the game window is; it is the other window of that name.
question_window() {
  xdotool search --onlyvisible --name '^Gridbrawl$' 2>/dev/null | grep -vx "$GAME_WINDOW" | head -n1 | grep .
}

step "Esc with no goal scored"
start_game
wait_opening_zoom no-goal >/dev/null
xdotool key Escape
expect_game_exit 0 "Esc with no goal scored"

step "a goal"
start_game
start_picture=$(wait_opening_zoom goal)
# The goal of the panel test: player 2 backs off turning, player 1 drives the ball into the goal.
hold_keys w Down Left
sleep 0.5
release_keys Left
label_changed() { [ "$(region_diff "$start_picture" "$(shot scoring)" "$PLAYER1_SCORE")" -gt 20 ]; }
wait_for 40 "player 1's score label to change after a goal" label_changed
release_keys w Down

step "Esc asks; Stay keeps the match"
xdotool key Escape
wait_for 10 "the question" question_window
question=$(question_window)
# Its words and buttons on the dialogs' light face, as the game's other boxes.
light_box() { [ "$(pixel_luma "$(shot question "$question")" 3 3)" -gt 200 ]; }
wait_for 10 "the question drawn on the light face" light_box
game_running || fail "the game ended although it asked"
# Stay, the second button, in the middle of the box's bottom row.
xdotool mousemove --window "$question" 132 47 click 1
question_gone() { ! question_window >/dev/null; }
wait_for 10 "Stay to close the question" question_gone
game_running || fail "Stay ended the game"
after_stay=$(shot after-stay)
[ "$(region_diff "$start_picture" "$after_stay" "$PLAYER1_SCORE")" -gt 20 ] || fail "Stay lost the goal"

step "Esc held down asks once; a second Esc leaves"
xdotool windowfocus --sync "$GAME_WINDOW" || fail "could not focus the game window"
# Held past the keyboard's repeat delay, Esc repeats: the repeats are not a second press.
xdotool keydown Escape
wait_for 10 "the question again" question_window
question=$(question_window)
sleep 1.5
xdotool keyup Escape
game_running || fail "Esc held down left the match"
question_window >/dev/null || fail "Esc held down answered the question"
xdotool windowfocus --sync "$question" || fail "could not focus the question"
xdotool key Escape
expect_game_exit 0 "the second Esc"

e2e_pass
