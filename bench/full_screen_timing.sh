#!/usr/bin/env bash
# The beat across full screen, under Xvfb at 1920 x 1080 with a window manager: the game's
# tick-timing mode over TICKS ticks (default 1200, 30 s), F11 pressed 1.5 s after the start, again
# FULL_SECONDS later (default 20) and once more 3 s after that, so the run holds both switches and
# long stretches in full screen and in the window. Prints the game's two timing lines. Extra
# arguments go to the game (--computer, to have the computer play).
# Usage: bench/full_screen_timing.sh [BUILD_DIR] [TICKS] [FULL_SECONDS] [GAME OPTION...]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export E2E_GAME=$build/gridbrawl
ticks=${2:-1200}
full_seconds=${3:-20}
shift $(($# < 3 ? $# : 3))
export E2E_SCREEN=1920x1080x24
export E2E_TIME_LIMIT=$((60 + ticks / 40))
cd "$root/assets" || exit 1
source "$root/tests/e2e/lib.sh"
e2e_begin full_screen_timing

start_xvfb
# Full screen is the window manager's to give; a small one stands in for the player's.
jwm -f "$root/tests/e2e/jwmrc" >"$E2E_TMP/wm.log" 2>&1 {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 "the window manager to start" wm_running

GAME_ARGS=("$@")
step "measuring $ticks ticks (load average $(cut -d' ' -f1-3 /proc/loadavg))"
start_game GRIDBRAWL_TICK_TIMING="$ticks"
sleep 1.5
xdotool key F11
sleep "$full_seconds"
xdotool key F11
sleep 3
xdotool key F11
ended() { ! game_running; }
wait_for $((ticks / 40 + 10)) "the game to end its timed run" ended
GAME_PID=""
grep '^tick' "$E2E_TMP/game.out" || fail "the game printed no timing"
e2e_pass
