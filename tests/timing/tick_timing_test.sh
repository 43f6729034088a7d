#!/usr/bin/env bash
# The game's tick-timing mode on a private Xvfb: it runs, times exactly N ticks, never nests one,
# and ends by itself with status 0. The figures themselves are measured for the README, not asserted.
source "$(dirname "$0")/../e2e/lib.sh"
e2e_begin tick_timing
start_xvfb

ticks=40
: >"$E2E_TMP/audio.raw"
GRIDBRAWL_TICK_TIMING=$ticks SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw" \
  "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
GAME_PID=$!
GAME_WINDOW=$(wait_for_window '^Gridbrawl$') || fail "the game window did not appear"
timeout 5 xdotool windowfocus --sync "$GAME_WINDOW" 2>/dev/null
wait_for 60 "the timed ticks to finish" eval '! game_running'
wait "$GAME_PID"
status=$?
GAME_PID=""
cat "$E2E_TMP/game.out" >&2
[ "$status" = 0 ] || fail "the timing run ended with status $status"
line=$(grep '^tick timing:' "$E2E_TMP/game.out") || fail "no tick timing line in the output"
[[ $line == "tick timing: $ticks ticks,"* ]] || fail "expected $ticks ticks: $line"
[[ $line == *"nested ticks 0,"* ]] || fail "a tick started inside another: $line"
e2e_pass
