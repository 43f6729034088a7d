#!/usr/bin/env bash
# The lobby under load: for each count of rooms, fresh lobbies on loopback (each pinned to a core of its
# own where taskset and the cores allow), gridbrawl-lobby-load opening, holding and joining that many
# rooms through them, and the driver's table. With --lobbies 3 the three share one redis-server through
# the lobby's --store, and every joiner asks another lobby than its host did; --store redis puts a single
# lobby on Redis too, for the same measure. Skipped (status 0, said so) where the lobby has no --store or
# redis-server is missing. With --spectators, each count of spectators a room is a run of its own: the
# rooms are joined and played, each watched by that many spectators at its host's lobby, through the hold.
# Usage: bench/lobby_load.sh [--build DIR] [--rooms "1000 10000 50000"] [--spectators "0 1 10"]
#                            [--lobbies 1|3] [--store memory|redis] [--hold SECONDS]
#                            [--rate ROOMS_A_SECOND] [--max-rooms N] [--drivers 1|2|3]
# --max-rooms sets the lobby's bound (default: the rooms of the run and its probes, one in 100 rooms
# more, opened and joined while all are held); the lobby's spectator limits are raised to the run's.
# --drivers runs that many drivers at once, each with its share of the rooms and the pace on addresses of
# its own, for loads one driver cannot make by itself; their rows are summed per lobby.
# Status 1 when a run failed.
set -u -o pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
roomCounts="1000 10000 50000"
spectatorCounts=0
lobbies=1
storeKind=
drivers=1
hold=10
rate=2000
maxRooms=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2 ;;
    --rooms) roomCounts=$2 ;;
    --lobbies) lobbies=$2 ;;
    --spectators) spectatorCounts=$2 ;;
    --store) storeKind=$2 ;;
    --drivers) drivers=$2 ;;
    --hold) hold=$2 ;;
    --rate) rate=$2 ;;
    --max-rooms) maxRooms=$2 ;;
    *) echo "lobby_load.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  [ $# -ge 2 ] || { echo "lobby_load.sh: $1 needs a value" >&2; exit 2; }
  shift 2
done
case "$lobbies" in 1 | 3) ;; *) echo "lobby_load.sh: --lobbies is 1 or 3" >&2; exit 2 ;; esac
case "$drivers" in 1 | 2 | 3) ;; *) echo "lobby_load.sh: --drivers is 1 to 3" >&2; exit 2 ;; esac
[ "$lobbies" = 3 ] && storeKind=${storeKind:-redis}
case "${storeKind:=memory}" in
  memory) [ "$lobbies" = 1 ] || { echo "lobby_load.sh: three lobbies share their rooms through Redis" >&2; exit 2; } ;;
  redis) ;;
  *) echo "lobby_load.sh: --store is memory or redis" >&2; exit 2 ;;
esac
lobby=$build/gridbrawl-lobby
driver=$build/gridbrawl-lobby-load
[ -x "$lobby" ] && [ -x "$driver" ] || { echo "lobby_load.sh: build first (no $lobby or $driver)" >&2; exit 2; }

if [ "$storeKind" = redis ]; then
  if ! "$lobby" --help | grep -q -- '--store'; then
    echo "lobbies on Redis: skipped, this gridbrawl-lobby has no --store yet"
    exit 0
  fi
  if ! command -v redis-server >/dev/null; then
    echo "lobbies on Redis: skipped, no redis-server (tools/install-deps.sh installs it)"
    exit 0
  fi
fi

# wait_for_line, free_port, and NET_TMP for the lobbies' logs.
source "$root/tests/net/lib.sh"
work=$NET_TMP
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  pids=()
}
cleanup() {
  stop_all
  net_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The process timeout started: the program itself, for /proc.
child_of() {
  local i child
  for i in $(seq 50); do
    child=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
    child=${child%% *}
    [ -n "$child" ] && { echo "$child"; return 0; }
    sleep 0.1
  done
  return 1
}

# Lobby i on core i + 1, the driver on the cores after the lobbies'; nothing pinned on a small machine.
cores=$(nproc)
pin_lobby() { if command -v taskset >/dev/null && [ "$cores" -ge $((lobbies + 2)) ]; then echo taskset -c "$1"; fi; }
pin_driver() {
  if command -v taskset >/dev/null && [ "$cores" -ge $((lobbies + 2)) ]; then echo taskset -c "$((lobbies + 1))-$((cores - 1))"; fi
}

timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f "the driver's CPU: %U s user, %S s system in %e s")

start_redis() {
  local port
  port=$(free_port)
  timeout -k 5 "$1" redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no >"$work/redis.log" 2>&1 &
  pids+=("$!")
  wait_for_line "Ready to accept connections" "$work/redis.log" >/dev/null || {
    echo "lobby_load.sh: redis-server did not start: $(tail -n 5 "$work/redis.log")" >&2
    return 1
  }
  echo "redis://127.0.0.1:$port"
}

# run_rooms N S: one run of the driver against fresh lobbies, S spectators a room; prints its rows.
run_rooms() {
  local rooms=$1 spectators=$2 limit store= targets=() i line port pid status=0 probes watching=()
  # One room in 100 (at least one) opened and joined while all are held.
  probes=$((rooms / 100 > 0 ? rooms / 100 : 1))
  # The driver's own pace (opening, joining, the spectators coming), the hold, and room to spare on a
  # loaded machine.
  limit=$(((2 + spectators) * rooms / rate + hold + 120))
  if [ "$storeKind" = redis ]; then store=$(start_redis $((limit + 30))) || return 1; fi
  # Every spectator of the run has a place, in all and in its room, at whichever lobby its host is.
  [ "$spectators" -gt 0 ] && watching=(--max-spectators $((rooms * spectators)) --max-spectators-per-room "$spectators")
  for i in $(seq "$lobbies"); do
    # shellcheck disable=SC2046
    timeout -k 5 $((limit + 20)) $(pin_lobby "$i") "$lobby" --listen 127.0.0.1:0 --max-rooms "${maxRooms:-$((rooms + probes))}" \
      ${store:+--store "$store"} "${watching[@]}" 2>"$work/lobby-$i.log" &
    pids+=("$!")
    line=$(wait_for_line "listening on" "$work/lobby-$i.log") || {
      echo "lobby_load.sh: lobby $i did not start: $(tail -n 5 "$work/lobby-$i.log")" >&2
      return 1
    }
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' <<<"$line")
    pid=$(child_of "${pids[-1]}") || { echo "lobby_load.sh: no process for lobby $i" >&2; return 1; }
    targets+=(--lobby "127.0.0.1:$port@$pid")
  done
  [ "$lobbies" = 3 ] && targets+=(--join-elsewhere)
  # Each driver gives up, and says how far it came, before the timeout would stop it; its own CPU shows
  # whether it, not the lobbies, was the bound. Several share the rooms, the probes and the pace.
  local d driverPids=() driven
  for d in $(seq "$drivers"); do
    driven=$((rooms / drivers + (d <= rooms % drivers ? 1 : 0)))
    # shellcheck disable=SC2046
    timeout -k 5 "$limit" $(pin_driver) "${timer[@]}" "$driver" "${targets[@]}" --rooms "$driven" \
      --probes $(((probes + drivers - d) / drivers)) --rate $(((rate + drivers - d) / drivers)) --hold "$hold" \
      --spectators "$spectators" --timeout $((limit - 15)) --address-block "$d" \
      $([ "$d" = 1 ] && echo "$header") >"$work/rows-$d" 2>"$work/driver-$d.err" &
    driverPids+=("$!")
    pids+=("$!")
  done
  for d in $(seq "$drivers"); do
    wait "${driverPids[$((d - 1))]}" || status=$?
    { echo "lobby_load.sh: $rooms rooms, $spectators spectators a room: driver $d ended with status $status"
      sed 's/^/  /' "$work/driver-$d.err"; } >&2
  done
  cat "$work"/rows-* | merge_rows "$rooms"
  header=
  [ "$status" = 0 ] || touch "$work/failed"
  stop_all
  return "$status"
}

# The drivers' rows of one lobby as one: counts and rates added up, the times and lags the largest any
# driver saw (the 99th percentile of the whole is no larger), the lobby's CPU and memory as read.
merge_rows() {
  awk -F'|' -v rooms="$1" '
    function bare(x) { gsub(/[ %]/, "", x); return x }
    !/^\| [0-9]/ { print; next }
    {
      lobby = bare($4)
      if (!(lobby in seen)) { seen[lobby] = 1; order[++n] = lobby }
      for (c = 5; c <= 17; c++) {
        x = bare($c)
        if (c == 5 || c == 6 || c == 8) sum[lobby, c] += x
        else if (x != "-" && (!((lobby, c) in most) || x + 0 > most[lobby, c] + 0)) most[lobby, c] = x
      }
      spectators = bare($3)
    }
    END {
      for (i = 1; i <= n; i++) {
        l = order[i]
        line = "| " rooms " | " spectators " | " l " |"
        for (c = 5; c <= 17; c++) {
          if (c == 5 || c == 6 || c == 8) x = sum[l, c]
          else x = ((l, c) in most) ? most[l, c] : "-"
          if ((c == 13 || c == 14) && x != "-") x = x " %"
          line = line " " x " |"
        }
        print line
      }
    }'
}

echo "machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $cores cores," \
  "Linux $(uname -r), $(date -u +%Y-%m-%d)"
echo "each lobby pinned to one core: $([ -n "$(pin_lobby 1)" ] && echo yes || echo no); $rate rooms a second," \
  "held $hold s; $lobbies lobby process(es), rooms kept in $storeKind; $drivers driver(s)"
header=--header
failed=0
for spectators in $spectatorCounts; do
  for rooms in $roomCounts; do
    run_rooms "$rooms" "$spectators" || failed=1
  done
done
exit "$failed"
