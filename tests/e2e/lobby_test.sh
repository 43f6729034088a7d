#!/usr/bin/env bash
# Two game windows meet through a lobby named in the settings file: the host's title shows its room's
# code, the joiner types that code and both play; a code nobody has is told in a box, status 1.
source "$(dirname "$0")/lib.sh"
e2e_begin lobby
: "${E2E_LOBBY:?E2E_LOBBY must name the built lobby}"

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
title_matches() { [[ "$(title_of "$1")" =~ $2 ]]; }
# Starts a game as launch_game does, with these options; the game's pid goes into the named variable.
launch_named() {
  local var=$1
  shift
  GAME_ARGS=("$@")
  launch_game
  printf -v "$var" '%s' "$GAME_PID"
  E2E_OTHER_PIDS+=("$GAME_PID")
  GAME_PID=""
}

start_xvfb
start_lobby
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')

step "the host's title shows its room's code"
launch_named HOST_PID --host "$port"
code='[2-9A-HJ-NP-Z]{3}-[2-9A-HJ-NP-Z]{3}'
host=$(wait_for_window "^Gridbrawl - online, room $code, waiting for a player on port $port\$") ||
  fail "no host window with a room's code: $(cat "$E2E_TMP/lobby.log")"
[[ "$(title_of "$host")" =~ room\ ($code), ]] || fail "no code in '$(title_of "$host")'"
room=${BASH_REMATCH[1]}
e2e_log "host window $host: '$(title_of "$host")'"

step "the joiner joins by the code"
launch_named JOIN_PID --join "$room"
# Met through the lobby, the title names the path ICE found: on one machine, directly.
playing='^Gridbrawl - online, direct, [0-9]+ ms, rollback [0-9]+'
wait_for 20 "the host's title to show the match" title_matches "$host" "$playing"
join=$(xdotool search --all --onlyvisible --pid "$JOIN_PID" --name "$playing" | head -n1)
[ -n "$join" ] || fail "the joiner's window does not show the match"
grep -q "room $room: 127.0.0.1:[0-9]* joined 127.0.0.1:[0-9]*" "$E2E_TMP/lobby.log" || fail "the lobby did not pair them"

step "a code nobody has is told in a box"
wrong=$([ "$room" = "K7M-Q2P" ] && echo "K7M-Q2R" || echo "K7M-Q2P")
launch_named LONE_PID --join "$wrong"
box_shown() { named_window Gridbrawl >/dev/null; }
wait_for 20 "the box saying no room has the code" box_shown
shot no-room "$(named_window Gridbrawl)" >/dev/null
grep -q "No room has the code $wrong" "$E2E_TMP/game.err" || fail "not told on standard error: $(cat "$E2E_TMP/game.err")"
box=$(named_window Gridbrawl)
xdotool windowfocus --sync "$box" >/dev/null 2>&1
xdotool key Return
lone_ended() { ! process_running "$LONE_PID"; }
wait_for 10 "the lone joiner to end" lone_ended
status=0
wait "$LONE_PID" || status=$?
[ "$status" = 1 ] || fail "the joiner of a wrong code ended with status $status, not 1"

e2e_pass
