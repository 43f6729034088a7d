#!/usr/bin/env bash
# Two windows started for local play meet through "Play online...": one hosts, its title shows the
# room's code and its Copy button puts it on the clipboard; the other pastes the code into its dialog
# and joins, and both switch to the online match without a restart; the dialogs close once it plays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/online_windows.sh"
own_network "$0" "$@"
e2e_begin online_dialog
: "${E2E_LOBBY:?E2E_LOBBY must name the built lobby}"

start_xvfb
start_lobby
before=$(cat "$(e2e_settings_file)")

step "the host's dialog asks the lobby for a room"
launch_local HOST_PID
host=$WINDOW
open_dialog "$HOST_PID" "$host"
shot host-dialog "$DIALOG" >/dev/null
# Host: template 14,44 50x14.
xdotool mousemove --window "$DIALOG" 58 83 click 1
code='[2-9A-HJ-NP-Z]{3}-[2-9A-HJ-NP-Z]{3}'
wait_for 20 "the host's title to show its room" title_matches "$host" "^Gridbrawl - online, room $code, waiting"
[[ "$(title_of "$host")" =~ room\ ($code), ]] || fail "no code in '$(title_of "$host")'"
room=${BASH_REMATCH[1]}
shot host-waiting "$DIALOG" >/dev/null
# Copy: template 168,44 50x14; the joiner pastes what it put on the clipboard.
xdotool mousemove --window "$DIALOG" 289 83 click 1
e2e_log "host window $host: '$(title_of "$host")'"

step "the other window joins by the code copied from the host"
launch_local JOIN_PID
join=$WINDOW
open_dialog "$JOIN_PID" "$join"
# The code's field: template 40,89 120x14; Join: 168,89 50x14.
xdotool mousemove --window "$DIALOG" 150 156 click 1
sleep 0.2
xdotool key ctrl+v
shot join-pasted "$DIALOG" >/dev/null
xdotool mousemove --window "$DIALOG" 289 156 click 1
# Met through the lobby, the title names the path ICE found: on one machine, directly.
playing='^Gridbrawl - online, direct, [0-9]+ ms, rollback [0-9]+'
wait_for 30 "the host's title to show the match" title_matches "$host" "$playing"
wait_for 30 "the joiner's title to show the match" title_matches "$join" "$playing"
dialogs_closed() { ! has_window "$HOST_PID" '^Play online$' && ! has_window "$JOIN_PID" '^Play online$'; }
wait_for 10 "both dialogs to close once the match is played" dialogs_closed
grep -q "room $room: 127.0.0.1:[0-9]* joined 127.0.0.1:[0-9]*" "$E2E_TMP/lobby.log" || fail "the lobby did not pair them"
[ "$(cat "$(e2e_settings_file)")" = "$before" ] || fail "the settings file was written though the lobby did not change"

step "the joiner leaves: the host is told, and offered the dialog again"
# Answers the box named Gridbrawl (the games' titles say more) with Enter: "Leave", or OK.
answer_box() {
  local box
  box=$(named_window Gridbrawl) || return 1
  xdotool windowfocus --sync "$box" >/dev/null 2>&1
  xdotool key Return
}
xdotool windowfocus --sync "$join" >/dev/null 2>&1
xdotool key Escape
wait_for 10 "the joiner's question to leave" answer_box
joiner_gone() { ! process_running "$JOIN_PID"; }
wait_for 15 "the joiner to end" joiner_gone
offered() { has_window "$HOST_PID" '^Play online$' || { answer_box; false; }; }
wait_for 30 "the host's dialog to open again" offered
again=$(window_of "$HOST_PID" '^Play online$')
process_running "$HOST_PID" || fail "the host's game ended"

step "a lobby typed is kept; while it is asked the window answers, and its silence is told"
xdotool windowfocus --sync "$again" >/dev/null 2>&1
# The lobby's field: template 40,7 185x14.
xdotool mousemove --window "$again" 199 23 click 1
xdotool key --repeat 40 BackSpace
xdotool type --delay 20 "127.0.0.1:9"
xdotool mousemove --window "$again" 58 83 click 1
# On a loaded machine the ended match may still be asked about before the lobby is: leave it.
kept() { grep -q '^lobby = 127.0.0.1:9$' "$(e2e_settings_file)" || { answer_box; false; }; }
wait_for 10 "the typed lobby in the settings file" kept
sleep 0.3
asking=$(shot asking "$again")
xdotool mousemove --window "$again" 150 156 click 1
xdotool type --delay 20 "abc"
# Well within the lobby's 5 s: the dialog draws what is typed while the lobby is asked.
typed_shows() { [ "$(region_diff "$asking" "$(shot typing "$again")" 180x23+60+145)" -gt 0 ]; }
wait_for 3 "the code's field to show what is typed while the lobby is asked" typed_shows
told() { [ "$(region_diff "$asking" "$(shot told "$again")" 320x40+12+193)" -gt 0 ]; }
wait_for 15 "the dialog to say the lobby does not answer" told
process_running "$HOST_PID" || fail "the host's game ended when the lobby did not answer"

e2e_pass
