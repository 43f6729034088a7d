#!/usr/bin/env bash
# The running game's load at the kick-off, under Xvfb: the share of a core it uses (from
# /proc/PID/stat over SECONDS, default 10) and its resident memory (from /proc/PID/status), then
# the share of a core while paused. Usage: bench/running_game.sh [BUILD_DIR] [SECONDS]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export E2E_GAME=$build/gridbrawl
seconds=${2:-10}
cd "$root/assets"
source "$root/tests/e2e/lib.sh"
e2e_begin running_game

# User and system time of every thread of the process, in clock ticks (fields 14 and 15, counted
# after the parenthesised name, which may hold spaces).
cpu_ticks() { sed 's/^.*) //' "/proc/$GAME_PID/stat" | awk '{ print $12 + $13 }'; }

# Prints the share of a core the game used over the next $seconds seconds.
core_share() {
  local ticks0 ticks1 t0 t1
  ticks0=$(cpu_ticks) t0=$EPOCHREALTIME
  sleep "$seconds"
  ticks1=$(cpu_ticks) t1=$EPOCHREALTIME
  game_running || fail "the game ended while it was measured"
  awk -v a="$ticks0" -v b="$ticks1" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.1f", 100 * (b - a) / hz / (t1 - t0) }'
}

status_mb() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status"; }

start_xvfb
start_game
wait_opening_zoom kickoff >/dev/null
step "the kick-off: measuring for ${seconds}s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
share=$(core_share)
echo "kick-off: $share % of a core over ${seconds} s; resident $(status_mb VmRSS) MB (anonymous" \
  "$(status_mb RssAnon) MB, files $(status_mb RssFile) MB, shared $(status_mb RssShmem) MB)," \
  "$(awk '$1 == "Threads:" { print $2 }' "/proc/$GAME_PID/status") threads"
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
sleep 1
echo "paused: $(core_share) % of a core over ${seconds} s"
e2e_pass
