#!/usr/bin/env bash
# Spectators through a real lobby on loopback: one watching from the start, one coming late; both
# traces equal the players' tick for tick, and the late one's replay plays back the same. A third over
# the room's limit and one asking for a code nobody has are refused in plain words.
# Expects GB_SIM and GB_LOBBY.
source "$(dirname "$0")/../net/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"
TICKS=${GB_NET_TICKS:-1200}

timeout -k 5 150 "$GB_LOBBY" --listen 127.0.0.1:0 --max-spectators-per-room 2 2>"$NET_TMP/lobby.log" &
NET_PIDS+=("$!")
listening=$(wait_for_line "listening on" "$NET_TMP/lobby.log") || fail "the lobby did not start: $(cat "$NET_TMP/lobby.log")"
lobby="127.0.0.1:$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$listening")"

# Sound is each machine's own switch and never reaches a spectator: a script without it.
make_script "$TICKS" 23 "$NET_TMP/busy"
grep -v SOUND "$NET_TMP/busy" >"$NET_TMP/keys"
limit=$((TICKS / 20 + 60))
timeout -k 5 "$limit" "$GB_SIM" --host "$(free_port)" --lobby "$lobby" --seed 11 --ticks "$TICKS" \
  --script "$NET_TMP/keys" --set score2=3 --trace >"$NET_TMP/host.jsonl" 2>"$NET_TMP/host.err" &
host=$!
NET_PIDS+=("$host")
first=$(wait_for_line "^code: " "$NET_TMP/host.err") || fail "the host wrote no code: $(cat "$NET_TMP/host.err")"
code=${first#code: }
timeout -k 5 "$limit" "$GB_SIM" --join "$code" --lobby "$lobby" --ticks "$TICKS" --script "$NET_TMP/keys" \
  --trace >"$NET_TMP/join.jsonl" 2>"$NET_TMP/join.err" &
joiner=$!
NET_PIDS+=("$joiner")
timeout -k 5 "$limit" "$GB_SIM" --watch "$code" --lobby "$lobby" --trace >"$NET_TMP/early.jsonl" \
  2>"$NET_TMP/early.err" &
early=$!
NET_PIDS+=("$early")

# The late one comes halfway through.
for _ in $(seq 600); do
  [ "$(wc -l <"$NET_TMP/host.jsonl")" -ge $((TICKS / 2)) ] && break
  sleep 0.05
done
timeout -k 5 "$limit" "$GB_SIM" --watch "$code" --lobby "$lobby" --trace --record "$NET_TMP/late.gbr" \
  >"$NET_TMP/late.jsonl" 2>"$NET_TMP/late.err" &
late=$!
NET_PIDS+=("$late")
wait_for_line "following room $code live" "$NET_TMP/late.err" >/dev/null ||
  fail "the late spectator does not follow: $(cat "$NET_TMP/late.err")"

status=0
timeout -k 2 20 "$GB_SIM" --watch "$code" --lobby "$lobby" >"$NET_TMP/third.out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q "Room $code has all the spectators it takes" "$NET_TMP/third.out" ||
  fail "a third spectator over the room's 2: status $status, $(cat "$NET_TMP/third.out")"
echo "a third spectator: $(cat "$NET_TMP/third.out")"

wrong=$([ "$code" = "K7M-Q2P" ] && echo "K7M-Q2R" || echo "K7M-Q2P")
status=0
timeout -k 2 20 "$GB_SIM" --watch "$wrong" --lobby "$lobby" >"$NET_TMP/wrong.out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q "No room has the code $wrong" "$NET_TMP/wrong.out" ||
  fail "watching a wrong code: status $status, $(cat "$NET_TMP/wrong.out")"

for side in host joiner early late; do
  status=0
  wait "${!side}" || status=$?
  [ "$status" = 0 ] || fail "the $side ended with status $status: $(cat "$NET_TMP"/*.err)"
done
cmp -s "$NET_TMP/host.jsonl" "$NET_TMP/join.jsonl" || fail "the players' traces differ"
[ "$(wc -l <"$NET_TMP/host.jsonl")" = "$TICKS" ] || fail "the host traced $(wc -l <"$NET_TMP/host.jsonl") ticks"
cmp -s "$NET_TMP/host.jsonl" "$NET_TMP/early.jsonl" || fail "the early spectator's trace differs from the players'"
cmp -s "$NET_TMP/host.jsonl" "$NET_TMP/late.jsonl" || fail "the late spectator's trace differs from the players'"
timeout -k 2 60 "$GB_SIM" --replay "$NET_TMP/late.gbr" --trace >"$NET_TMP/replayed.jsonl" ||
  fail "the late spectator's replay does not play"
cmp -s "$NET_TMP/host.jsonl" "$NET_TMP/replayed.jsonl" || fail "the late spectator's replay differs from the match"
echo "room $code: $TICKS ticks; $(grep -h "following room" "$NET_TMP/late.err")"
echo "both spectators' traces and the late one's replay equal the players'"
