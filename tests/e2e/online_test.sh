#!/usr/bin/env bash
# Two game windows play one match over loopback: their titles say so, a Pause clicked in either window
# holds both, the host's game killed and started again with the same command takes the match back,
# Esc in one tells the other "The other player has left" in a box and leaves it a window that still
# works; joining where nobody listens says so in a box and ends with status 1.
source "$(dirname "$0")/lib.sh"
e2e_begin online

# launch_online NAME ARGS...: a game with these arguments; its pid goes into the named variable.
launch_online() {
  local var=$1
  shift
  local -a environment
  mapfile -t environment < <(sanitizer_environment)
  # The games keep their rejoin tickets and replays in the test's own folder.
  env "${environment[@]}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy GRIDBRAWL_LOG="$E2E_TMP/session.log" \
    XDG_STATE_HOME="$E2E_TMP/state" "$E2E_GAME" "$@" \
    >"$E2E_TMP/$var.out" 2>"$E2E_TMP/$var.err" {E2E_LOG_FD}>&- &
  printf -v "$var" '%s' "$!"
  E2E_OTHER_PIDS+=("$!")
}

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
title_matches() { [[ "$(title_of "$1")" =~ $2 ]]; }
# The two windows overlap on one screen without a window manager: the host's at the top left, the
# joiner's over its lower right, clear of the host's panel and of this corner of its views.
HOST_CORNER=420x350+20+39
# Whether a window's views stay the same for half a second: a paused match draws nothing new.
field_still() {
  local a b region=$FIELD_VIEW
  [ "$1" = "$host" ] && region=$HOST_CORNER
  a=$(shot "still-$1-a" "$1")
  sleep 0.5
  b=$(shot "still-$1-b" "$1")
  [ "$(region_diff "$a" "$b" "$region")" = 0 ]
}
field_moving() { ! field_still "$1"; }

# expect_exit PID STATUS WHAT: waits for the game to end by itself with that status.
expect_exit() {
  local pid=$1 expected=$2 what=$3 status
  ended() { ! process_running "$pid"; }
  wait_for 10 "$what to end" ended
  wait "$pid"
  status=$?
  [ "$status" = "$expected" ] || fail "$what ended with status $status, not $expected"
}

start_xvfb
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')

step "host waits"
launch_online HOST_PID --host "$port"
host=$(wait_for_window "^Gridbrawl - online, waiting for a player on port $port\$") || fail "no waiting host window"

step "joiner joins"
launch_online JOIN_PID --join "127.0.0.1:$port"
wait_for 20 "the joiner's window" xdotool search --all --onlyvisible --pid "$JOIN_PID" --name "^Gridbrawl"
join=$(xdotool search --all --onlyvisible --pid "$JOIN_PID" --name "^Gridbrawl" | head -n1)
xdotool windowmove "$host" 0 0 && xdotool windowmove "$join" 460 415 || fail "could not place the windows"
xdotool windowraise "$join"
playing='^Gridbrawl - online, [0-9]+ ms, rollback [0-9]+'
wait_for 20 "the host's title to show the match" title_matches "$host" "$playing"
wait_for 20 "the joiner's title to show the match" title_matches "$join" "$playing"
e2e_log "windows $host and $join, titles: '$(title_of "$host")' and '$(title_of "$join")'"
# Both games log into one file as they play, a poll after each line.
logged_hashes() {
  grep -q "^[0-9]*ms host hash tick=[0-9]* .* same$" "$E2E_TMP/session.log" &&
    grep -q "^[0-9]*ms joiner hash tick=[0-9]* .* same$" "$E2E_TMP/session.log"
}
wait_for 10 "both games' session log to show hashes compared" logged_hashes
# The round trip is the packets' own, not rounded up to the 25 ms between polls: on loopback a few ms.
round_trip_short() { [[ "$(title_of "$1")" =~ ^Gridbrawl\ -\ online,\ ([0-9]+)\ ms ]] && [ "${BASH_REMATCH[1]}" -lt 15 ]; }
wait_for 10 "the host's round trip to show under 15 ms" round_trip_short "$host"
wait_for 10 "the joiner's round trip to show under 15 ms" round_trip_short "$join"

step "the joiner's Pause holds both"
GAME_WINDOW=$join
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
wait_for 10 "the joiner's field to stand still" field_still "$join"
wait_for 10 "the host's field to stand still" field_still "$host"
step "the host's Pause lets both go on"
GAME_WINDOW=$host
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
wait_for 10 "the host's field to move again" field_moving "$host"
wait_for 10 "the joiner's field to move again" field_moving "$join"

step "the host's game is killed and started again: it takes the match back"
kill -9 "$HOST_PID"
wait "$HOST_PID" 2>/dev/null
wait_for 10 "the joiner's title to show the break" title_matches "$join" '^Gridbrawl - online, Connection interrupted, [0-9]+ s left$'
launch_online HOST_PID --host "$port"
wait_for 20 "the new host's window" xdotool search --all --onlyvisible --pid "$HOST_PID" --name "^Gridbrawl"
host=$(xdotool search --all --onlyvisible --pid "$HOST_PID" --name "^Gridbrawl" | head -n1)
xdotool windowmove "$host" 0 0 && xdotool windowraise "$join" || fail "could not place the new host's window"
wait_for 20 "the new host's title to show the match" title_matches "$host" "$playing"
wait_for 20 "the joiner's title to show the match again" title_matches "$join" "$playing"
# The session log is written off the tick's path, so its lines may come a little after the title.
host_back_logged() {
  grep -q "^[0-9]*ms joiner comeback tick=[0-9]* what=host-back$" "$E2E_TMP/session.log" &&
    grep -q "^[0-9]*ms host comeback tick=[0-9]* what=resumed$" "$E2E_TMP/session.log"
}
wait_for 10 "the session log to show the host's return" host_back_logged
e2e_log "back: $(grep comeback "$E2E_TMP/session.log" | tr '\n' ' ')"
wait_for 10 "the new host's field to move" field_moving "$host"

step "Esc in the host's window asks; its Leave button leaves"
xdotool windowfocus --sync "$host" || fail "could not focus the host's window"
xdotool key --window "$host" Escape
question_shown() { named_window Gridbrawl >/dev/null; }
wait_for 15 "the host's question" question_shown
question=$(named_window Gridbrawl)
# Leave, the first of its two buttons, in the middle of the box's bottom row.
xdotool windowraise "$question" || fail "could not raise the question"
xdotool mousemove --window "$question" 55 47 click 1
expect_exit "$HOST_PID" 0 "the host"
box_shown() { named_window Gridbrawl >/dev/null; }
wait_for 15 "the joiner's box" box_shown
shot left-box "$(named_window Gridbrawl)" >/dev/null
wait_for 5 "the joiner's title to say why" title_matches "$join" '^Gridbrawl - online, The other player has left$'
box=$(named_window Gridbrawl)
# At the keyboard, not sent to the box: the box closes as Enter goes down, and xdotool would fail
# on the gone window before letting Enter up, leaving it held and repeating into the next window.
xdotool windowfocus --sync "$box" >/dev/null 2>&1
xdotool key Return
box_gone() { ! named_window Gridbrawl >/dev/null; }
wait_for 10 "the box to go" box_gone
process_running "$JOIN_PID" || fail "the joiner's game ended with the host"
step "the joiner's window still answers: Quit ends it with status 0"
GAME_WINDOW=$join
# shellcheck disable=SC2086
click_at $QUIT_BUTTON
expect_exit "$JOIN_PID" 0 "the joiner"

step "joining where nobody listens"
nobody=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')
started=$SECONDS
launch_online LONE_PID --join "127.0.0.1:$nobody"
wait_for_window "^Gridbrawl - online, joining 127.0.0.1:$nobody\$" >/dev/null || fail "no joining window"
wait_for 20 "the box saying nobody answered" box_shown
[ $((SECONDS - started)) -le 12 ] || fail "the box came only after $((SECONDS - started)) s"
box=$(named_window Gridbrawl)
xdotool windowfocus --sync "$box" >/dev/null 2>&1
xdotool key Return
expect_exit "$LONE_PID" 1 "the lone joiner"
grep -q "^[0-9]*ms joiner timeout tick=0 what=unreachable after_ms=9[0-9][0-9][0-9]$" "$E2E_TMP/session.log" ||
  fail "the session log does not show the joiner's timeout: $(tail -n 3 "$E2E_TMP/session.log")"
grep -q . "$E2E_TMP/LONE_PID.err" && e2e_log "its standard error: $(cat "$E2E_TMP/LONE_PID.err")"

e2e_pass
