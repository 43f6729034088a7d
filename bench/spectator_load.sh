#!/usr/bin/env bash
# What spectators cost, measured against a real lobby on loopback: bytes a second for each spectator
# and the lobby's CPU for 1,000 of them (rooms streaming at the game's pace, each watched by several),
# then how long a spectator coming 30 minutes into a match takes to follow it live.
# Usage: bash bench/spectator_load.sh [BUILD_DIR]   (GB_ROOMS, GB_SPECTATORS a room, GB_SECONDS, GB_LATE_TICKS)
set -u -o pipefail
build=${1:-build}
rooms=${GB_ROOMS:-100}
each=${GB_SPECTATORS:-10}
seconds=${GB_SECONDS:-30}
late=${GB_LATE_TICKS:-72000}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-spectators.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

"$build/gridbrawl-lobby" --listen 127.0.0.1:0 --max-spectators-per-room "$each" 2>"$tmp/lobby.log" &
lobby=$!
pids+=("$lobby")
for _ in $(seq 100); do grep -q "listening on" "$tmp/lobby.log" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$tmp/lobby.log")
[ -n "$port" ] || { echo "the lobby did not start: $(cat "$tmp/lobby.log")" >&2; exit 1; }

timeout -k 5 $((seconds + 60)) "$build/gridbrawl-spectator-load" --lobby-port "$port" --rooms "$rooms" \
  --spectators "$each" --seconds "$seconds" --lobby-pid "$lobby" | tail -n 1

# One room whose stream already holds late ticks (72,000: 30 minutes), and a spectator coming now.
timeout -k 5 90 "$build/gridbrawl-spectator-load" --lobby-port "$port" --rooms 1 --spectators 0 --seconds 30 \
  --prefill "$late" >"$tmp/late-room.out" &
pids+=("$!")
for _ in $(seq 200); do grep -q "^room " "$tmp/late-room.out" && break; sleep 0.1; done
code=$(sed -n 's/^room //p' "$tmp/late-room.out" | head -n 1)
[ -n "$code" ] || { echo "the late room did not open" >&2; exit 1; }
sleep 2  # its stream reaches the lobby
timeout -k 5 40 "$build/gridbrawl-sim" --watch "$code" --lobby "127.0.0.1:$port" >/dev/null 2>"$tmp/late.err" &
watcher=$!
pids+=("$watcher")
for _ in $(seq 300); do grep -q "following room" "$tmp/late.err" && break; sleep 0.1; done
grep "following room" "$tmp/late.err" || { echo "the late spectator did not follow: $(cat "$tmp/late.err")" >&2; exit 1; }
