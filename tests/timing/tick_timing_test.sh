#!/usr/bin/env bash
# The game's tick-timing mode on a private Xvfb: it runs, times exactly N ticks, never nests one,
# and ends by itself with status 0. The figures themselves are measured for the README, not asserted.
source "$(dirname "$0")/../e2e/lib.sh"
e2e_begin tick_timing
start_xvfb

ticks=40
export GRIDBRAWL_TICK_TIMING=$ticks
start_game
expect_game_exit 0 "$ticks timed ticks"
cat "$E2E_TMP/game.out" >&2
line=$(grep '^tick timing:' "$E2E_TMP/game.out") || fail "no tick timing line in the output"
[[ $line == "tick timing: $ticks ticks,"* ]] || fail "expected $ticks ticks: $line"
[[ $line == *"nested ticks 0,"* ]] || fail "a tick started inside another: $line"
e2e_pass
