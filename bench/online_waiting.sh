#!/usr/bin/env bash
# The share of a core that online play takes before a match: the game window waiting for a joiner and
# joining where nobody answers yet (under Xvfb), and gridbrawl-sim doing the same. Each is read from
# /proc/PID/stat over SECONDS (default 5), after a second to settle.
# Usage: bench/online_waiting.sh [BUILD_DIR] [SECONDS]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export E2E_GAME=$build/gridbrawl
seconds=${2:-5}
cd "$root/assets"
source "$root/tests/e2e/lib.sh"
e2e_begin online_waiting

# The percentage of a core the process used over the next $seconds seconds.
share_of() {
  local pid=$1 before after t0 t1
  before=$(sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }') t0=$EPOCHREALTIME
  sleep "$seconds"
  after=$(sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }') t1=$EPOCHREALTIME
  process_running "$pid" || fail "the process ended while it was measured"
  awk -v a="$before" -v b="$after" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", 100 * (b - a) / hz / (t1 - t0) }'
}
free_udp_port() {
  python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])'
}

# window LABEL TITLE-PATTERN ARGS...: the game window with these options, measured once its title shows.
window() {
  local label=$1 pattern=$2
  shift 2
  GAME_ARGS=("$@")
  launch_game
  wait_for_window "$pattern" >/dev/null || fail "no window for: $label"
  sleep 1
  echo "window, $label: $(share_of "$GAME_PID") % of a core over $seconds s"
  stop_game
}
# simulator LABEL ARGS...: gridbrawl-sim with these options, measured a second after it starts.
simulator() {
  local label=$1 sim
  shift
  "$build/gridbrawl-sim" "$@" --ticks 100 >/dev/null 2>&1 {E2E_LOG_FD}>&- &
  sim=$!
  E2E_OTHER_PIDS+=("$sim")
  sleep 1
  echo "gridbrawl-sim, $label: $(share_of "$sim") % of a core over $seconds s"
  stop_process "$sim"
}

step "load average $(cut -d' ' -f1-3 /proc/loadavg)"
start_xvfb
window "host waiting" "^Gridbrawl - online, waiting for a player" --host "$(free_udp_port)"
# Nobody listens on these ports: a joiner keeps trying for 9 s.
window "joiner connecting" "^Gridbrawl - online, joining" --join "127.0.0.1:$(free_udp_port)"
simulator "host waiting" --host "$(free_udp_port)"
simulator "joiner connecting" --join "127.0.0.1:$(free_udp_port)"
e2e_pass
