#!/usr/bin/env bash
# Many hosts waiting in their rooms, against one lobby and against three lobbies sharing one Redis, all
# on loopback: the answers a second, the time to an answer, and each process's CPU. Not a test.
#   GB_LOBBY=build/gridbrawl-lobby GB_WAITING_HOSTS=build/gridbrawl-waiting-hosts \
#     bash bench/lobby_waiting_hosts.sh [HOSTS] [SECONDS]
set -euo pipefail
hosts=${1:-6000}
seconds=${2:-20}
lobby=${GB_LOBBY:-build/gridbrawl-lobby}
driver=${GB_WAITING_HOSTS:-build/gridbrawl-waiting-hosts}
work=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

wait_for_line() {  # FILE TEXT: at most 10 s
  for _ in $(seq 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "no '$2' in $1:" >&2; cat "$1" >&2; return 1
}

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning >"$work/redis.log" 2>&1 &
pids+=($!)
redis_pid=$!
for _ in $(seq 50); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done

for lobbies in 1 3; do
  ports=() watched=()
  for n in $(seq "$lobbies"); do
    port=$(free_port)
    "$lobby" --listen "127.0.0.1:$port" --store "redis://127.0.0.1:$redis_port" >"$work/lobby-$lobbies-$n.log" 2>&1 &
    pids+=($!)
    watched+=($!)
    ports+=("$port")
    wait_for_line "$work/lobby-$lobbies-$n.log" "listening on"
  done
  list=$(IFS=,; echo "${ports[*]}")
  processes=$(IFS=,; echo "${watched[*]},$redis_pid")
  echo "== $hosts hosts, $lobbies lobby process(es); CPU: lobbies in order, then redis-server"
  timeout $((seconds + 90)) "$driver" "$hosts" "$seconds" "$list" "$processes"
  for pid in "${watched[@]}"; do kill "$pid"; done
  redis-cli -p "$redis_port" flushall >/dev/null
done
