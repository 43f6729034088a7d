#!/usr/bin/env bash
# What spectators on another lobby than the host's cost, on loopback with a redis-server of its own:
# rooms whose hosts stream to lobby A at the game's pace, watched through lobby B (or, to compare,
# through A itself); the bytes to and from Redis per room streamed, each lobby's CPU and Redis's. Then a
# room whose stream already holds 30 minutes of play, and a spectator coming through B.
# Usage: bash bench/spectator_relay_load.sh [BUILD_DIR]   (GB_ROOMS, GB_SPECTATORS a room, GB_SECONDS,
# GB_LATE_TICKS)
set -u -o pipefail
build=${1:-build}
rooms=${GB_ROOMS:-100}
each=${GB_SPECTATORS:-10}
seconds=${GB_SECONDS:-20}
late=${GB_LATE_TICKS:-72000}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-relay.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

command -v redis-server >/dev/null || fail "no redis-server (tools/install-deps.sh installs it)"
redisPort=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
redis-server --port "$redisPort" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning >"$tmp/redis.log" 2>&1 &
redisPid=$!
pids+=("$redisPid")
for _ in $(seq 50); do [ "$(timeout 2 redis-cli -p "$redisPort" ping 2>/dev/null)" = PONG ] && break; sleep 0.1; done

# start_lobby NAME: a lobby on that Redis; its port in NAME_PORT and its id in NAME_PID.
start_lobby() {
  local name=$1 port
  "$build/gridbrawl-lobby" --listen 127.0.0.1:0 --store "redis://127.0.0.1:$redisPort" \
    --max-spectators-per-room "$each" 2>"$tmp/$name.log" &
  pids+=("$!")
  printf -v "${name}_PID" %s "$!"
  for _ in $(seq 100); do grep -q "listening on" "$tmp/$name.log" && break; sleep 0.1; done
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$tmp/$name.log")
  [ -n "$port" ] || fail "lobby $name did not start: $(cat "$tmp/$name.log")"
  printf -v "${name}_PORT" %s "$port"
}

# Redis's own count of the bytes it took in and sent out, and its CPU seconds.
redis_sample() {
  local info
  info=$(timeout 2 redis-cli -p "$redisPort" info stats | tr -d '\r')
  echo "$(sed -n 's/^total_net_input_bytes://p' <<<"$info") $(sed -n 's/^total_net_output_bytes://p' <<<"$info")" \
    "$(awk '{ print ($14 + $15) / 100 }' "/proc/$redisPid/stat")"
}

# run WHAT WATCH_PORT WATCH_PID: the driver's rooms on A, their spectators on the given lobby.
run() {
  local what=$1 before after
  timeout -k 5 $((seconds + 90)) "$build/gridbrawl-spectator-load" --lobby-port "$A_PORT" --lobby-pid "$A_PID" \
    --watch-port "$2" --watch-pid "$3" --rooms "$rooms" --spectators "$each" --seconds "$seconds" \
    >"$tmp/run.out" 2>"$tmp/run.err" &
  local driver=$!
  pids+=("$driver")
  for _ in $(seq 600); do grep -q "^measuring" "$tmp/run.out" && break; sleep 0.1; done
  grep -q "^measuring" "$tmp/run.out" || fail "$what: the driver did not start: $(cat "$tmp/run.err")"
  before=$(redis_sample)
  sleep "$seconds"
  after=$(redis_sample)
  wait "$driver" || fail "$what: $(cat "$tmp/run.out" "$tmp/run.err")"
  echo "$what: $(grep "^spectators" "$tmp/run.out")"
  grep "spectators' lobby" "$tmp/run.out"
  read -r inBefore outBefore cpuBefore <<<"$before"
  read -r inAfter outAfter cpuAfter <<<"$after"
  awk -v i=$((inAfter - inBefore)) -v o=$((outAfter - outBefore)) -v c="$cpuAfter" -v b="$cpuBefore" \
    -v s="$seconds" -v r="$rooms" \
    'BEGIN { printf "  Redis: %.0f bytes/s in and %.0f out per room streamed, CPU %.1f %% of a core\n", i / s / r, o / s / r, 100 * (c - b) / s }'
}

start_lobby A
start_lobby B
echo "$rooms rooms streaming to lobby A, $each spectators each, ${seconds} s after 5 s of warm-up"
run "watched through B" "$B_PORT" "$B_PID"
run "watched through A" "$A_PORT" "$B_PID"

# A room whose stream already holds late ticks, and a spectator coming through B.
timeout -k 5 90 "$build/gridbrawl-spectator-load" --lobby-port "$A_PORT" --rooms 1 --spectators 0 --seconds 30 \
  --prefill "$late" >"$tmp/late-room.out" &
pids+=("$!")
for _ in $(seq 200); do grep -q "^room " "$tmp/late-room.out" && break; sleep 0.1; done
code=$(sed -n 's/^room //p' "$tmp/late-room.out" | head -n 1)
[ -n "$code" ] || fail "the late room did not open"
sleep 2  # its stream reaches lobby A, and Redis
timeout -k 5 40 "$build/gridbrawl-sim" --watch "$code" --lobby "127.0.0.1:$B_PORT" >/dev/null 2>"$tmp/late.err" &
pids+=("$!")
for _ in $(seq 300); do grep -q "following room" "$tmp/late.err" && break; sleep 0.1; done
grep "following room" "$tmp/late.err" || fail "the late spectator on B did not follow: $(cat "$tmp/late.err")"
echo "Redis's memory: $(timeout 2 redis-cli -p "$redisPort" info memory | tr -d '\r' | sed -n 's/^used_memory_human://p')"
