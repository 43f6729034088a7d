#!/usr/bin/env bash
# A pad plugged in during the match drives player 1 and its Start pauses the game. The pad is SDL's
# virtual joystick, played from a script in ticks (GRIDBRAWL_VIRTUAL_PAD), so no device is needed:
# plugged in at tick 320, the stick pulled back for 16 ticks, Start pressed at tick 420.
source "$(dirname "$0")/lib.sh"
e2e_begin pad

start_xvfb
start_game GRIDBRAWL_VIRTUAL_PAD="320 PLUG; 330-345 STICK=0,32767; 420 START"
# The opening zoom ends at tick 90; the pad comes some 6 s of play later. The places are taken as
# soon as the zoom fills the view, yet on a loaded machine even that picture may come after the stick
# was pulled. The robots start mirrored about the halfway line and player 2's never moves here, so
# player 1's kick-off place is player 2's mirror image (the strip is the field's width).
filled=$(wait_zoom_filled 40)
read -r -a kickoff <<<"$(robot_centres "$filled")"
[ "${#kickoff[@]}" = 4 ] || fail "could not find both robots in the field view"
start1=$(awk -v p2="${kickoff[2]}" 'BEGIN { print 775 - p2 }')

step "the pad backs player 1 away"
backed_away() {
  read -r -a moved <<<"$(robot_centres "$(shot backing)")"
  is_true "${moved[0]:-999} < $start1 - 20"
}
wait_for 30 "the pad's stick to back player 1's robot away" backed_away
is_true "(${moved[2]} - ${kickoff[2]})^2 + (${moved[3]} - ${kickoff[3]})^2 <= 25" ||
  fail "player 2's robot moved too (${kickoff[*]} -> ${moved[*]})"

step "Start pauses"
wait_for 30 "the pad's Start to pause the game" window_frozen paused
sleep 1
[ "$(region_diff "$FROZEN_PICTURE" "$(shot still-paused)" 816x609+0+0)" = 0 ] || fail "the game went on after Start"
grep -q "virtual pad" "$E2E_TMP/game.err" && fail "the virtual pad failed: $(cat "$E2E_TMP/game.err")"
e2e_pass
