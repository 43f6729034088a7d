#!/usr/bin/env bash
# The lobby's public list on loopback: empty at first, a host's public room waiting under its
# sanitised name, then played with the score and time the host reports, and gone once the match ends;
# a room hosted without --public is never listed. Expects GB_SIM and GB_LOBBY.
source "$(dirname "$0")/../net/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"

timeout -k 5 120 "$GB_LOBBY" --listen 127.0.0.1:0 2>"$NET_TMP/lobby.log" &
NET_PIDS+=("$!")
listening=$(wait_for_line "listening on" "$NET_TMP/lobby.log") || fail "the lobby did not start: $(cat "$NET_TMP/lobby.log")"
lobby=127.0.0.1:$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$listening")

rooms() { timeout -k 2 15 "$GB_SIM" --rooms --lobby "$lobby" 2>&1; }
# Asks again, a second apart, until a line matches; at most 20 times.
wait_for_listing() {
  local i listed
  for i in $(seq 20); do
    listed=$(rooms)
    grep -E -q "$1" <<<"$listed" && return 0
    sleep 1
  done
  fail "no listing matched '$1'; the last list: $listed"
}

[ "$(rooms)" = "no public rooms" ] || fail "a new lobby listed: $(rooms)"

# 800 ticks: 20 s of play, long enough for the host's reports every 5 s.
ticks=800
host() {
  timeout -k 5 60 "$GB_SIM" --host "$(free_port)" --lobby "$lobby" --seed 4 --ticks "$ticks" \
    --set score1=2 --set score2=3 "$@"
}
host >"$NET_TMP/private.out" 2>"$NET_TMP/private.err" &
NET_PIDS+=("$!")
host --public $'  Ana\x1b[2J   room\t' >"$NET_TMP/host.out" 2>"$NET_TMP/host.err" &
hostPid=$!
NET_PIDS+=("$hostPid")
wait_for_line "^code: " "$NET_TMP/host.err" >/dev/null || fail "the host wrote no code: $(cat "$NET_TMP/host.err")"
wait_for_line "^code: " "$NET_TMP/private.err" >/dev/null || fail "the private host wrote no code"
code=$(sed -n 's/^code: //p' "$NET_TMP/host.err")
private=$(sed -n 's/^code: //p' "$NET_TMP/private.err")

wait_for_listing "^$code  waiting for a player  Ana \[2J room$"
echo "waiting: $(rooms)"
timeout -k 5 60 "$GB_SIM" --join "$code" --lobby "$lobby" --ticks "$ticks" >"$NET_TMP/join.out" 2>"$NET_TMP/join.err" &
joinPid=$!
NET_PIDS+=("$joinPid")
wait_for_listing "^$code  playing 2:3 after 0:(0[5-9]|1[0-9])  Ana \[2J room$"
echo "played: $(rooms)"
if rooms | grep -q "$private"; then fail "the room hosted without --public is listed: $(rooms)"; fi

status=0
wait "$joinPid" || status=$?
wait "$hostPid" || status=$?
[ "$status" = 0 ] || fail "the match did not play: $(cat "$NET_TMP/host.err" "$NET_TMP/join.err")"
wait_for_listing "^no public rooms$"
echo "after the match: $(rooms)"
