#!/usr/bin/env bash
# Without a sound device: one box says so as the game starts, then a whole match (a replay the simulator
# recorded, the computer driving both robots, to a win and the restart after it) plays with no other
# box, and the Sound box shows unticked. Ticking it tries the device once more: one more box.
source "$(dirname "$0")/lib.sh"
e2e_begin no_sound

[ -x "${E2E_SIM:-}" ] || fail "E2E_SIM does not name the built simulator"
start_xvfb

# Nine goals each: the first goal wins, with its celebration and the restart after it. The computer's
# play decides when that comes, so the first seed from 30 whose run holds a won match is taken.
step "a whole match from the simulator"
record_match() {
  bounded "$E2E_SIM" --seed "$1" --ticks 1900 --set score1=9 --set score2=9 --p1 computer:hard --p2 computer:easy \
    --record "$E2E_TMP/match.gbr" >/dev/null || fail "the simulator could not record the match"
  summary=$(bounded "$E2E_SIM" --replay "$E2E_TMP/match.gbr" --summary) || fail "the simulator cannot replay the match"
  [[ "$summary" == *'"wins": [1, 0]'* || "$summary" == *'"wins": [0, 1]'* ]]
}
for seed in 30 31 32 33 34 35 36 37; do record_match "$seed" && break; done
[[ "$summary" == *'"wins": [1, 0]'* || "$summary" == *'"wins": [0, 1]'* ]] ||
  fail "no seed from 30 to 37 gave a whole match in 1900 ticks: $summary"

box_lines() { xwininfo -root -tree | grep -E '^ +0x[0-9a-f]+ "(bass|World_Update)"' || true; }
box_count() { box_lines | grep -c . || true; }
one_box() { [ "$(box_count)" = 1 ]; }
no_box() { [ "$(box_count)" = 0 ]; }
# Dismisses the one box there is with its default button.
dismiss_box() {
  local box
  box=$(box_lines | awk '{ print $1; exit }')
  # At the keyboard, not sent to the box: the box closes as Enter goes down, and xdotool would fail
  # on the gone window before letting Enter up, leaving it held and repeating into the game.
  xdotool windowfocus --sync "$box" >/dev/null 2>&1
  xdotool key Return
  wait_for 10 "the box to go" no_box
}
ticked_off() {
  local mark
  mark=$(convert "$(shot "sound-$1")[$SOUND_BOX_MARK]" -colorspace gray -threshold 40% -negate -format '%[fx:mean]' info:)
  is_true "$mark < 0.1"
}

step "the game without a sound device"
GAME_ARGS=(--replay "$E2E_TMP/match.gbr")
launch_game SDL_AUDIODRIVER=nonexistent
wait_for 20 "the box saying there is no sound" one_box
grep -q '"bass"' <<<"$(box_lines)" || fail "the box is not the sound's: $(box_lines)"
shot no-sound-box "$(box_lines | awk '{ print $1; exit }')" >/dev/null
# A second box would come right behind the first; give it the time to.
sleep 1
one_box || fail "more than one box: $(box_lines)"
dismiss_box
GAME_WINDOW=$(wait_for_window '^Gridbrawl - replay') || fail "the replay's window did not appear"
xdotool windowfocus --sync "$GAME_WINDOW" || fail "could not focus the replay's window"
wait_first_frame >/dev/null
wait_for 10 "the Sound box to show unticked" ticked_off start

step "the whole match, with no box"
# 1900 ticks take 47.5 s at 25 ms; a box would hold the match until dismissed, and is a failure at once.
match_over() {
  no_box || fail "a box came up during the match: $(box_lines)"
  xdotool search --onlyvisible --name '^Gridbrawl - replay, ended$'
}
wait_for 95 "the replay to end" match_over
no_box || fail "a box came up at the end of the match: $(box_lines)"
ticked_off end || fail "the Sound box was ticked after the match"

step "ticking Sound tries once more"
# shellcheck disable=SC2086
click_at $SOUND_BOX
wait_for 10 "the box saying there is still no sound" one_box
sleep 1
one_box || fail "more than one box after ticking Sound: $(box_lines)"
dismiss_box
wait_for 10 "the Sound box to show unticked again" ticked_off again

e2e_pass
