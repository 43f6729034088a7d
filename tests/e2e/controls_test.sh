#!/usr/bin/env bash
# Player 1's forward key changed in the Controls dialog drives at once, is written to the settings file,
# and still drives after the game is started again; the old key then does nothing.
source "$(dirname "$0")/lib.sh"
e2e_begin controls

start_xvfb
start_game
wait_opening_zoom zoom >/dev/null
[ -e "$(e2e_settings_file)" ] && fail "the game wrote a settings file before any key was changed"

step "Controls..."
xdotool mousemove --window "$GAME_WINDOW" 245 20 click 3
sleep 0.3
xdotool key c
controls=$(wait_for_window '^Controls$') || fail "the menu's C did not open the Controls dialog"
# Player 1's forward field: template 60,20 60x14, so 90,33 90x23 in pixels.
xdotool mousemove --window "$controls" 135 44 click 1
sleep 0.3
# Held a while, as a player presses a key.
press_keys_for 0.2 q
# OK: template 151,164 50x14.
xdotool mousemove --window "$controls" 264 278 click 1
wait_for 10 "OK to close the Controls dialog" window_gone '^Controls$'
written() { grep -q '^forward = Q$' "$(e2e_settings_file)"; }
wait_for 10 "the new key in the settings file" written

step "restart"
xdotool key Escape
expect_game_exit 0 "Esc"
start_game
settled=$(wait_opening_zoom restarted)
read -r -a kickoff <<<"$(robot_centres "$settled")"
[ "${#kickoff[@]}" = 4 ] || fail "could not find both robots in the field view"

press_keys_for 1 w
sleep 0.5
read -r -a still <<<"$(robot_centres "$(shot after-w)")"
near_places "${kickoff[*]}" "${still[*]}" || fail "W still drives player 1 (${kickoff[*]} -> ${still[*]})"

hold_keys q
drove() { read -r -a moved <<<"$(robot_centres "$(shot driving)")"; is_true "${moved[0]:-0} > ${kickoff[0]} + 10"; }
wait_for 15 "Q to drive player 1's robot after the restart" drove
release_keys q
grep -q '^forward = Q$' "$(e2e_settings_file)" || fail "the settings file lost the key"
e2e_pass
