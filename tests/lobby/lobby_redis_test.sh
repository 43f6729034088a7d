#!/usr/bin/env bash
# Two lobbies on one Redis of the test's own: a room opened through lobby A is joined through lobby B,
# and both traces equal the local run's; Redis stopped mid-match: both lobbies say so once and refuse
# rooms and joins in plain words, while the match goes on to its end; Redis back: rooms open again.
# Expects GB_SIM and GB_LOBBY; skipped (status 77) where redis-server cannot start.
source "$(dirname "$0")/../net/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"
TICKS=${GB_NET_TICKS:-1200}
REFUSAL="The lobby cannot open or join rooms just now: try again in a minute"

source "$(dirname "$0")/redis_lib.sh"
start_lobby A
start_lobby B
echo "redis on $redisPort, lobby A on $A_PORT, lobby B on $B_PORT"

# Waits up to $2 seconds for the host's code in file $1, and prints it.
code_in() {
  local i
  for i in $(seq $(($2 * 10))); do
    sed -n 's/^code: //p' "$1" 2>/dev/null | grep . && return 0
    sleep 0.1
  done
  return 1
}

script="$NET_TMP/keys"
make_script "$TICKS" 23 "$script"
"$GB_SIM" --seed 4 --ticks "$TICKS" --script "$script" --trace >"$NET_TMP/local.jsonl" || fail "the local run failed"
limit=$((TICKS / 20 + 60))
timeout -k 5 "$limit" "$GB_SIM" --host "$(free_port)" --lobby "127.0.0.1:$A_PORT" --seed 4 --ticks "$TICKS" \
  --script "$script" --trace >"$NET_TMP/host.jsonl" 2>"$NET_TMP/host.err" &
host=$!
NET_PIDS+=("$host")
code=$(code_in "$NET_TMP/host.err" 10) || fail "the host wrote no code: $(cat "$NET_TMP/host.err")"
timeout -k 5 "$limit" "$GB_SIM" --join "$code" --lobby "127.0.0.1:$B_PORT" --ticks "$TICKS" --script "$script" \
  --trace >"$NET_TMP/join.jsonl" 2>"$NET_TMP/join.err" &
joiner=$!
NET_PIDS+=("$joiner")
wait_for_line "room $code: 127.0.0.1:[0-9]* joined 127.0.0.1:[0-9]*" "$NET_TMP/B.log" >/dev/null ||
  fail "lobby B did not seat the joiner of $code: $(cat "$NET_TMP/B.log" "$NET_TMP/join.err")"
echo "room $code opened through A, joined through B"
# The two find their path through what the lobbies handed over; only then is the match theirs alone.
for side in host join; do
  wait_for_line "connected: " "$NET_TMP/$side.err" >/dev/null || fail "the $side did not connect: $(cat "$NET_TMP/$side.err")"
done

# Redis gone while they play: each lobby says so once, and refuses in plain words.
kill "$redisPid"
wait "$redisPid" 2>/dev/null
status=0
timeout -k 2 20 "$GB_SIM" --host "$(free_port)" --lobby "127.0.0.1:$A_PORT" --ticks 100 >"$NET_TMP/refused-host.out" 2>&1 ||
  status=$?
[ "$status" = 1 ] && grep -qF "$REFUSAL" "$NET_TMP/refused-host.out" ||
  fail "a room without Redis: status $status, $(cat "$NET_TMP/refused-host.out")"
status=0
timeout -k 2 20 "$GB_SIM" --join "$code" --lobby "127.0.0.1:$B_PORT" --ticks 100 >"$NET_TMP/refused-join.out" 2>&1 ||
  status=$?
[ "$status" = 1 ] && grep -qF "$REFUSAL" "$NET_TMP/refused-join.out" ||
  fail "a join without Redis: status $status, $(cat "$NET_TMP/refused-join.out")"
echo "without Redis: $(cat "$NET_TMP/refused-host.out")"
for name in A B; do
  lost=$(grep -c "lost the room store at redis://127.0.0.1:$redisPort" "$NET_TMP/$name.log")
  [ "$lost" = 1 ] || fail "lobby $name said $lost times that it lost Redis: $(cat "$NET_TMP/$name.log")"
done

# The match, which never passed through a lobby, plays to its end.
declare -A players=([host]=$host [join]=$joiner)
for side in host join; do
  status=0
  wait "${players[$side]}" || status=$?
  [ "$status" = 0 ] || fail "the $side ended with status $status: $(cat "$NET_TMP/$side.err")"
  cmp -s "$NET_TMP/local.jsonl" "$NET_TMP/$side.jsonl" || fail "the $side run's trace differs from the local run"
done
echo "through two lobbies: $TICKS ticks, both traces equal the local run's, Redis gone half way"

# Redis back on its port: within the longest backoff each lobby finds it again, and rooms open.
start_redis || fail "redis-server did not start again: $(cat "$NET_TMP/redis.log")"
back="the room store at redis://127.0.0.1:$redisPort is back"
for name in A B; do
  for i in $(seq 200); do
    grep -q "$back" "$NET_TMP/$name.log" && break
    sleep 0.1
  done
  grep -q "$back" "$NET_TMP/$name.log" ||
    fail "lobby $name did not come back to Redis: $(cat "$NET_TMP/$name.log")"
done
timeout -k 2 30 "$GB_SIM" --host "$(free_port)" --lobby "127.0.0.1:$B_PORT" --ticks 100 >"$NET_TMP/back.out" 2>&1 &
backHost=$!
NET_PIDS+=("$backHost")
backCode=$(code_in "$NET_TMP/back.out" 10) || fail "no room with Redis back: $(cat "$NET_TMP/back.out" "$NET_TMP/B.log")"
timeout -k 2 20 "$GB_SIM" --join "$backCode" --lobby "127.0.0.1:$A_PORT" --ticks 100 >"$NET_TMP/back-join.out" 2>&1 ||
  fail "joining $backCode through A with Redis back: $(cat "$NET_TMP/back-join.out")"
wait "$backHost" || fail "the host of $backCode: $(cat "$NET_TMP/back.out")"
echo "Redis back: room $backCode opened through B and played through A"

kill -TERM "$A_PID" "$B_PID"
wait "$A_PID" "$B_PID"
echo "lobby A's log:"
cat "$NET_TMP/A.log"
echo "lobby B's log:"
cat "$NET_TMP/B.log"
