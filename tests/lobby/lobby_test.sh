#!/usr/bin/env bash
# gridbrawl-lobby on loopback: a stranger's floods from another loopback address, then a host and a
# joiner paired by the room's code whose traces equal the local run's; a wrong code and a lobby that
# does not answer told in plain words; the relay's secret never in the log; a clean stop on SIGTERM and SIGINT.
# Expects GB_SIM, GB_LOBBY and GB_STRANGER.
source "$(dirname "$0")/../net/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}" "${GB_STRANGER:?}"
TICKS=${GB_NET_TICKS:-1200}

printf 'do-not-log-this-secret\n' >"$NET_TMP/turn-secret"
printf '[lobby]\nlisten = 127.0.0.1:0\nturn = 127.0.0.1:3478\nturn-secret-file = %s\n' "$NET_TMP/turn-secret" \
  >"$NET_TMP/lobby.ini"
timeout -k 5 150 "$GB_LOBBY" --config "$NET_TMP/lobby.ini" 2>"$NET_TMP/lobby.log" &
lobby=$!
NET_PIDS+=("$lobby")
listening=$(wait_for_line "listening on" "$NET_TMP/lobby.log") || fail "the lobby did not start: $(cat "$NET_TMP/lobby.log")"
lobbyPort=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$listening")
echo "lobby: $listening"

timeout -k 2 60 "$GB_STRANGER" 127.0.0.2 127.0.0.1 "$lobbyPort" || fail "the stranger's floods got through"

# A host and a joiner by code: both traces equal the local run's.
script="$NET_TMP/keys"
make_script "$TICKS" 17 "$script"
"$GB_SIM" --seed 9 --ticks "$TICKS" --script "$script" --set score1=2 --trace >"$NET_TMP/local.jsonl" ||
  fail "the local run failed"
limit=$((TICKS / 20 + 60))
timeout -k 5 "$limit" "$GB_SIM" --host "$(free_port)" --lobby "127.0.0.1:$lobbyPort" --seed 9 --ticks "$TICKS" \
  --script "$script" --set score1=2 --trace >"$NET_TMP/host.jsonl" 2>"$NET_TMP/host.err" &
host=$!
NET_PIDS+=("$host")
wait_for_line "^code: " "$NET_TMP/host.err" >/dev/null || fail "the host wrote no code: $(cat "$NET_TMP/host.err")"
first=$(head -n 1 "$NET_TMP/host.err")
[[ "$first" =~ ^code:\ [2-9A-HJ-NP-Z]{3}-[2-9A-HJ-NP-Z]{3}$ ]] || fail "the host's first line is not its code: $first"
code=${first#code: }
joinStatus=0
timeout -k 5 "$limit" "$GB_SIM" --join "$code" --lobby "127.0.0.1:$lobbyPort" --ticks "$TICKS" --script "$script" \
  --trace >"$NET_TMP/join.jsonl" 2>"$NET_TMP/join.err" || joinStatus=$?
hostStatus=0
wait "$host" || hostStatus=$?
[ "$hostStatus" = 0 ] && [ "$joinStatus" = 0 ] ||
  fail "host $hostStatus, joiner $joinStatus: $(cat "$NET_TMP/host.err" "$NET_TMP/join.err")"
cmp -s "$NET_TMP/local.jsonl" "$NET_TMP/host.jsonl" || fail "the host's trace differs from the local run"
cmp -s "$NET_TMP/local.jsonl" "$NET_TMP/join.jsonl" || fail "the joiner's trace differs from the local run"
echo "by code $code: $TICKS ticks, both traces equal the local run's"

# The same code again: the room was left, and no second joiner meets its host.
status=0
timeout -k 2 20 "$GB_SIM" --join "$code" --lobby "127.0.0.1:$lobbyPort" --ticks "$TICKS" >"$NET_TMP/again.out" 2>&1 ||
  status=$?
[ "$status" = 1 ] && grep -q "Someone else has already joined room $code\|The host of room $code has left" "$NET_TMP/again.out" ||
  fail "joining a used room: status $status, $(cat "$NET_TMP/again.out")"
echo "the same code again: $(cat "$NET_TMP/again.out")"

# A code nobody has.
wrong=$([ "$code" = "K7M-Q2P" ] && echo "K7M-Q2R" || echo "K7M-Q2P")
status=0
timeout -k 2 20 "$GB_SIM" --join "$wrong" --lobby "127.0.0.1:$lobbyPort" --ticks 100 >"$NET_TMP/wrong.out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q "No room has the code $wrong" "$NET_TMP/wrong.out" ||
  fail "a wrong code: status $status, $(cat "$NET_TMP/wrong.out")"
echo "a wrong code: $(cat "$NET_TMP/wrong.out")"

# Nobody at the lobby's address: said once the client's 5 s are up, not left hanging.
nobody=$(free_port)
status=0
start=$(date +%s%N)
timeout -k 2 20 "$GB_SIM" --host --lobby "127.0.0.1:$nobody" --ticks 100 >"$NET_TMP/nobody.out" 2>&1 || status=$?
took=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 1 ] && grep -q "The lobby at 127.0.0.1:$nobody does not answer" "$NET_TMP/nobody.out" ||
  fail "no lobby: status $status, $(cat "$NET_TMP/nobody.out")"
[ "$took" -ge 4900 ] && [ "$took" -lt 15000 ] || fail "finding no lobby took $took ms"
echo "no lobby: $(cat "$NET_TMP/nobody.out") (after $took ms)"

kill -TERM "$lobby"
status=0
wait "$lobby" || status=$?
[ "$status" = 0 ] || fail "the lobby ended with status $status on SIGTERM"
grep -q "stopped by SIGTERM" "$NET_TMP/lobby.log" || fail "the lobby did not log its stop"
grep -q "room $code: 127.0.0.1:[0-9]* joined 127.0.0.1:[0-9]*" "$NET_TMP/lobby.log" || fail "the pairing was not logged"
grep -q "asked for room $code, whose host has left\|asked for room $code, which another player has joined" \
  "$NET_TMP/lobby.log" || fail "the second joiner of $code was not logged"
grep -q "asked for room $wrong, which does not exist" "$NET_TMP/lobby.log" || fail "the wrong code was not logged"
if grep -q "do-not-log-this-secret" "$NET_TMP/lobby.log"; then fail "the relay's secret was logged"; fi
echo "the lobby's log:"
cat "$NET_TMP/lobby.log"

# SIGINT, as Ctrl+C in a terminal sends, ends it as cleanly.
timeout -k 5 30 "$GB_LOBBY" --listen 127.0.0.1:0 2>"$NET_TMP/lobby-int.log" &
interrupted=$!
NET_PIDS+=("$interrupted")
wait_for_line "listening on" "$NET_TMP/lobby-int.log" >/dev/null || fail "the second lobby did not start"
kill -INT "$interrupted"
status=0
wait "$interrupted" || status=$?
[ "$status" = 0 ] && grep -q "stopped by SIGINT" "$NET_TMP/lobby-int.log" ||
  fail "on SIGINT: status $status, $(cat "$NET_TMP/lobby-int.log")"
echo "on SIGINT: $(tail -n 1 "$NET_TMP/lobby-int.log")"
