#!/usr/bin/env bash
# The public list in "Play online...": one window hosts a room under a name typed in the dialog, the
# lobby lists it, and the other window's dialog shows it and joins it with its row's button; both then
# play, the list shows the room being played, and a third window watches it from its row.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/online_windows.sh"
own_network "$0" "$@"
e2e_begin public_rooms
: "${E2E_LOBBY:?E2E_LOBBY must name the built lobby}" "${E2E_SIM:?E2E_SIM must name the built simulator}"

start_xvfb
start_lobby
lobby=127.0.0.1:$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$E2E_TMP/lobby.log")
listed() { timeout -k 2 15 "$E2E_SIM" --rooms --lobby "$lobby" 2>&1; }
listed_as() { listed | grep -E -q "$1"; }

step "the host types a name and hosts: its room is listed"
# The dialog hosts on the game's default port; a test before this one may still be letting it go.
default_port_free() { ! ss -Huan 'sport = :24642' | grep -q .; }
wait_for 15 "UDP port 24642 to be free" default_port_free
launch_local HOST_PID
host=$WINDOW
open_dialog "$HOST_PID" "$host"
# The name's field: template 68,160 150x14; Host: 14,44 50x14.
xdotool mousemove --window "$DIALOG" 214 271 click 1
sleep 0.2
xdotool type --delay 20 "Ana's room"
xdotool mousemove --window "$DIALOG" 58 83 click 1
code='[2-9A-HJ-NP-Z]{3}-[2-9A-HJ-NP-Z]{3}'
# Each title the host shows on the way is logged, for a look when it never gets there.
shown=""
room_shown() {
  local title
  title=$(title_of "$host")
  local names
  names=$(xdotool search --all --onlyvisible --pid "$HOST_PID" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')
  [ "$title $names" = "$shown" ] || { shown="$title $names"; e2e_log "host's title: $title; its windows: $names"; }
  [[ "$title" =~ ^Gridbrawl\ -\ online,\ room\ $code,\ waiting ]]
}
wait_for 20 "the host's title to show its room" room_shown
[[ "$(title_of "$host")" =~ room\ ($code), ]] || fail "no code in '$(title_of "$host")'"
room=${BASH_REMATCH[1]}
wait_for 10 "the lobby to list the room" listed_as "^$room  waiting for a player  Ana's room$"
e2e_log "listed: $(listed)"

step "the other window's list shows it, and its row's Join joins it"
launch_local JOIN_PID
join=$WINDOW
open_dialog "$JOIN_PID" "$join"
sleep 0.5
shot join-list "$DIALOG" >/dev/null
# The list's first row: template 14,183 162x10; its Join: 178,180 40x14, shown once the list has come
# (at once from a lobby on loopback, and again every 3 s), so it is clicked until the match plays.
# Met through the lobby, the title names the path ICE found: on one machine, directly.
playing='^Gridbrawl - online, direct, [0-9]+ ms, rollback [0-9]+'
joined() { title_matches "$join" "$playing" || { xdotool mousemove --window "$DIALOG" 297 304 click 1; false; }; }
wait_for 30 "the joiner's title to show the match, joined from the list" joined
wait_for 30 "the host's title to show the match" title_matches "$host" "$playing"
grep -q "room $room: 127.0.0.1:[0-9]* joined 127.0.0.1:[0-9]*" "$E2E_TMP/lobby.log" || fail "the lobby did not pair them"

step "the list shows the room being played"
wait_for 20 "the room listed as played" listed_as "^$room  playing [0-9]+:[0-9]+ after 0:[0-9]{2}  Ana's room$"
e2e_log "listed: $(listed)"

step "a third window's list offers the played room to watch, and its row's Watch watches it"
launch_local WATCH_PID
watcher=$WINDOW
open_dialog "$WATCH_PID" "$watcher"
watching="^Gridbrawl - watching room $room, "
watched() { title_matches "$watcher" "$watching" || { xdotool mousemove --window "$DIALOG" 297 304 click 1; false; }; }
wait_for 30 "the third window's title to show it watches the room" watched
title_matches "$host" "$playing" || fail "the host stopped playing while watched: '$(title_of "$host")'"

e2e_pass
