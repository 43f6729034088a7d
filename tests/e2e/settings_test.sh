#!/usr/bin/env bash
# A damaged settings file is reported in a box over the game, once; the default keys then play, and the
# file is left exactly as it was.
source "$(dirname "$0")/lib.sh"
e2e_begin settings

start_xvfb
mkdir -p "$(dirname "$(e2e_settings_file)")"
printf '[player1]\nforward = Q\nkick\n' >"$(e2e_settings_file)"
cp "$(e2e_settings_file)" "$E2E_TMP/settings-before"

launch_game
GAME_WINDOW=$(wait_for_window '^Gridbrawl$') || fail "the game window did not appear"
step "the report"
box_shown() { named_window "Gridbrawl settings" >/dev/null; }
wait_for 20 "the box that reports the damaged settings file" box_shown
box=$(named_window "Gridbrawl settings")
shot report "$box" >/dev/null
xdotool windowfocus --sync "$box"
xdotool key Return
box_gone() { ! named_window "Gridbrawl settings" >/dev/null; }
wait_for 10 "Enter to close the report" box_gone

step "the defaults play"
xdotool windowfocus --sync "$GAME_WINDOW" || fail "could not focus the game window"
settled=$(wait_opening_zoom zoom)
read -r -a kickoff <<<"$(robot_centres "$settled")"
[ "${#kickoff[@]}" = 4 ] || fail "could not find both robots in the field view"
hold_keys w
drove() { read -r -a moved <<<"$(robot_centres "$(shot driving)")"; is_true "${moved[0]:-0} > ${kickoff[0]} + 10"; }
wait_for 15 "W, the default key, to drive player 1's robot" drove
release_keys w
box_shown && fail "the damaged file was reported a second time"

xdotool key Escape
expect_game_exit 0 "Esc"
cmp -s "$E2E_TMP/settings-before" "$(e2e_settings_file)" || fail "the damaged settings file was changed"
[ -e "$(e2e_settings_file).damaged" ] && fail "the damaged file was moved aside without a change of keys"
e2e_pass
