#!/usr/bin/env bash
# A game window watches a match two simulators play through the lobby: its title says it follows the
# players, P holds only its own view, Tab catches up, and what it showed, kept with --record, is the players' match
# tick for tick (its replay plays back against their trace).
source "$(dirname "$0")/lib.sh"
e2e_begin watch
: "${E2E_LOBBY:?E2E_LOBBY must name the built lobby}" "${E2E_SIM:?E2E_SIM must name the built simulator}"
TICKS=1200

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
title_matches() { [[ "$(title_of "$1")" =~ $2 ]]; }
free_udp_port() {
  python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])'
}

start_xvfb
start_lobby
lobby=$(sed -n 's/^lobby = //p' "$(e2e_settings_file)")
awk -v ticks=$TICKS 'BEGIN { srand(5); split("W A S D LCTRL UP DOWN LEFT RIGHT RCTRL", k, " ")
  for (t = 0; t < ticks; t += 9) { keys = ""; for (i = 1; i <= 10; i++) if (rand() < 0.4) keys = keys " " k[i]
    if (keys != "") printf "%d-%d%s\n", t, t + 8, keys }
  print "200 PAUSE"; print "230 PAUSE"; print "500 RESTART" }' >"$E2E_TMP/keys"

step "two simulators play through the lobby"
timeout -k 5 90 "$E2E_SIM" --host "$(free_udp_port)" --lobby "$lobby" --seed 21 --ticks $TICKS --script "$E2E_TMP/keys" \
  --trace >"$E2E_TMP/host.jsonl" 2>"$E2E_TMP/host.err" {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=("$!")
wait_for 10 "the host's code" grep -q "^code: " "$E2E_TMP/host.err"
room=$(sed -n 's/^code: //p' "$E2E_TMP/host.err")
timeout -k 5 90 "$E2E_SIM" --join "$room" --lobby "$lobby" --ticks $TICKS --script "$E2E_TMP/keys" \
  >"$E2E_TMP/join.out" 2>&1 {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=("$!")

step "the window watches room $room"
GAME_ARGS=(--watch "$room" --record "$E2E_TMP/watched.gbr")
launch_game
window=$(wait_for_window "^Gridbrawl - watching room $room, following the players\$" 30) ||
  fail "no window following room $room: $(cat "$E2E_TMP/game.err")"
GAME_WINDOW=$window
xdotool windowfocus --sync "$window" || fail "could not focus the window"

step "P holds this window's view only; after it the view is behind until Tab catches up"
xdotool key --window "$window" p
wait_for 5 "the title to say it is paused" title_matches "$window" ', paused$'
sleep 2.5
xdotool key --window "$window" p
wait_for 5 "the title to say how far behind it is" title_matches "$window" ', [0-9]+ s behind the players \(hold Tab to catch up\)$'
xdotool keydown --window "$window" Tab
wait_for 15 "Tab to bring it back to the players" title_matches "$window" ', following the players$'
xdotool keyup --window "$window" Tab

step "the match ends and the window says so"
wait_for 60 "the end of the match" title_matches "$window" ', the match has ended$'
xdotool key --window "$window" Escape
expect_game_exit 0 "Esc after the match"
grep -c '"tick"' "$E2E_TMP/host.jsonl" | grep -qx $TICKS || fail "the host traced $(wc -l <"$E2E_TMP/host.jsonl") ticks"
timeout -k 2 60 "$E2E_SIM" --replay "$E2E_TMP/watched.gbr" --trace >"$E2E_TMP/watched.jsonl" 2>"$E2E_TMP/replay.err" ||
  fail "the watched match's replay does not play as recorded: $(cat "$E2E_TMP/replay.err")"
cmp -s "$E2E_TMP/host.jsonl" "$E2E_TMP/watched.jsonl" || fail "what the window showed is not the players' match"

e2e_pass
