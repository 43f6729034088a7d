#!/usr/bin/env bash
# Spectators on another lobby than the host's, both on one Redis of the test's own: a host and a joiner
# play through lobby A, one spectator follows through lobby B from the start and one comes halfway;
# both traces equal the players' tick for tick. Then Redis is stopped while a second match plays: B says
# once that it lost Redis, its spectator is told in plain words, and the match plays to its end.
# Expects GB_SIM and GB_LOBBY; skipped (status 77) where redis-server cannot start.
source "$(dirname "$0")/../net/lib.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"
TICKS=${GB_NET_TICKS:-1200}
LOST_TICKS=800
source "$(dirname "$0")/redis_lib.sh"
start_lobby A
start_lobby B
echo "redis on $redisPort, lobby A on $A_PORT, lobby B on $B_PORT"

# Sound is each machine's own switch and never reaches a spectator: scripts without it.
make_script "$TICKS" 29 "$NET_TMP/busy"
grep -v SOUND "$NET_TMP/busy" >"$NET_TMP/keys"

# play NAME TICKS SEED: a host and a joiner through A, in the background (their ids in NAME_HOST and
# NAME_JOIN); the room's code in NAME_CODE once the host has it.
play() {
  local name=$1 ticks=$2 seed=$3 first limit=$(($2 / 20 + 60))
  timeout -k 5 "$limit" "$GB_SIM" --host "$(free_port)" --lobby "127.0.0.1:$A_PORT" --seed "$seed" --ticks "$ticks" \
    --script "$NET_TMP/keys" --trace >"$NET_TMP/$name.host.jsonl" 2>"$NET_TMP/$name.host.err" &
  printf -v "${name}_HOST" %s "$!"
  NET_PIDS+=("$!")
  first=$(wait_for_line "^code: " "$NET_TMP/$name.host.err") || fail "the host wrote no code: $(cat "$NET_TMP/$name.host.err")"
  printf -v "${name}_CODE" %s "${first#code: }"
  timeout -k 5 "$limit" "$GB_SIM" --join "${first#code: }" --lobby "127.0.0.1:$A_PORT" --ticks "$ticks" \
    --script "$NET_TMP/keys" --trace >"$NET_TMP/$name.join.jsonl" 2>"$NET_TMP/$name.join.err" &
  printf -v "${name}_JOIN" %s "$!"
  NET_PIDS+=("$!")
}

# watch NAME CODE [OPTION...]: a spectator through B, in the background (its id in NAME_PID).
watch() {
  local name=$1 code=$2
  shift 2
  timeout -k 5 $((TICKS / 20 + 60)) "$GB_SIM" --watch "$code" --lobby "127.0.0.1:$B_PORT" --trace "$@" \
    >"$NET_TMP/$name.jsonl" 2>"$NET_TMP/$name.err" &
  printf -v "${name}_PID" %s "$!"
  NET_PIDS+=("$!")
}

# ends PID WHAT FILE...: waits for the process and fails unless it ended with status 0.
ends() {
  local pid=$1 what=$2 status=0
  shift 2
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$what ended with status $status: $(cat "$@")"
}

play match "$TICKS" 11
code=$match_CODE
watch early "$code"
for _ in $(seq 600); do
  [ "$(wc -l <"$NET_TMP/match.host.jsonl")" -ge $((TICKS / 2)) ] && break
  sleep 0.05
done
watch late "$code" --record "$NET_TMP/late.gbr"
wait_for_line "following room $code live" "$NET_TMP/late.err" >/dev/null ||
  fail "the late spectator on B does not follow: $(cat "$NET_TMP/late.err" "$NET_TMP/B.log")"
ends "$match_HOST" "the host" "$NET_TMP/match.host.err"
ends "$match_JOIN" "the joiner" "$NET_TMP/match.join.err"
ends "$early_PID" "the spectator from the start" "$NET_TMP/early.err"
ends "$late_PID" "the late spectator" "$NET_TMP/late.err"
[ "$(wc -l <"$NET_TMP/match.host.jsonl")" = "$TICKS" ] || fail "the host traced $(wc -l <"$NET_TMP/match.host.jsonl") ticks"
cmp -s "$NET_TMP/match.host.jsonl" "$NET_TMP/match.join.jsonl" || fail "the players' traces differ"
for side in early late; do
  cmp -s "$NET_TMP/match.host.jsonl" "$NET_TMP/$side.jsonl" || fail "the $side spectator's trace on B differs from the players'"
done
timeout -k 2 60 "$GB_SIM" --replay "$NET_TMP/late.gbr" --trace >"$NET_TMP/replayed.jsonl" ||
  fail "the late spectator's replay does not play"
cmp -s "$NET_TMP/match.host.jsonl" "$NET_TMP/replayed.jsonl" || fail "the late spectator's replay differs from the match"
# The host streamed to A alone: B's copy came through Redis, which holds the whole match.
key="gridbrawl:stream:${code/-/}"
held=$(timeout 2 redis-cli -p "$redisPort" hmget "$key" held ended | tr '\n' ' ')
[ "$held" = "$TICKS 1 " ] || fail "Redis holds '$held' of room $code's stream, not $TICKS ticks and its end"
[ "$(timeout 2 redis-cli -p "$redisPort" pttl "$key")" -gt 0 ] || fail "room $code's stream in Redis does not expire"
echo "room $code through A, watched through B: $TICKS ticks; $(grep -h "following room" "$NET_TMP/late.err")"
echo "both spectators' traces on B and the late one's replay equal the players'"

# Redis gone while a second match plays: the spectator on B follows what its lobby holds, and is then
# told why nothing more comes; the match, which never passes through a lobby, goes on to its end.
play lost "$LOST_TICKS" 5
watch cut "$lost_CODE"
# The players find their path through what the lobby handed over; only then is the match theirs alone.
for side in host join; do
  wait_for_line "connected: " "$NET_TMP/lost.$side.err" >/dev/null ||
    fail "the $side of $lost_CODE did not connect: $(cat "$NET_TMP/lost.$side.err")"
done
for _ in $(seq 400); do
  [ "$(wc -l <"$NET_TMP/cut.jsonl")" -ge 200 ] && break
  sleep 0.05
done
[ "$(wc -l <"$NET_TMP/cut.jsonl")" -ge 200 ] || fail "the spectator of $lost_CODE on B does not follow: $(cat "$NET_TMP/cut.err")"
kill "$redisPid"
wait "$redisPid" 2>/dev/null
status=0
wait "$cut_PID" || status=$?
words="The lobby cannot reach the match in room $lost_CODE just now: try again in a minute"
[ "$status" = 1 ] && grep -qF "$words" "$NET_TMP/cut.err" ||
  fail "a spectator on B without Redis: status $status, $(cat "$NET_TMP/cut.err")"
lost=$(grep -c "lost the room store at redis://127.0.0.1:$redisPort" "$NET_TMP/B.log")
[ "$lost" = 1 ] || fail "lobby B said $lost times that it lost Redis: $(cat "$NET_TMP/B.log")"
seen=$(wc -l <"$NET_TMP/cut.jsonl")
head -n "$seen" "$NET_TMP/lost.host.jsonl" | cmp -s - "$NET_TMP/cut.jsonl" ||
  fail "what the spectator saw before Redis went differs from the match"
ends "$lost_HOST" "the host of $lost_CODE" "$NET_TMP/lost.host.err"
ends "$lost_JOIN" "the joiner of $lost_CODE" "$NET_TMP/lost.join.err"
echo "without Redis, after $seen ticks: $words"

kill -TERM "$A_PID" "$B_PID"
wait "$A_PID" "$B_PID"
echo "lobby B's log:"
cat "$NET_TMP/B.log"
