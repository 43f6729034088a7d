#!/usr/bin/env bash
# The computer opponent on the real game: with --computer normal and no key held, player 2's robot
# leaves its kick-off spot and closes in on the ball. The window records what it played, and the
# simulator's trace of that replay says where the robot and the ball were, tick by tick, however
# slowly a loaded machine showed it.
source "$(dirname "$0")/lib.sh"
e2e_begin computer

[ -x "${E2E_SIM:-}" ] || fail "E2E_SIM does not name the built simulator"
start_xvfb

step "the computer drives player 2 for 300 ticks, no key held"
GAME_ARGS=(--computer normal --record "$E2E_TMP/computer.gbr")
start_game GRIDBRAWL_TICK_TIMING=300
expect_game_exit 0 "300 ticks against the computer"
bounded "$E2E_SIM" --replay "$E2E_TMP/computer.gbr" --trace >"$E2E_TMP/computer.jsonl" 2>"$E2E_TMP/sim.err" ||
  fail "the simulator could not play the window's replay: $(cat "$E2E_TMP/sim.err")"

# Over every tick: robot 2's distance to the ball at the start and at its nearest, how far it went
# from its kick-off spot (6.5, -11.5), and whether the ball left its spot (0, -7.5). Player 1 holds
# still, so only robot 2 can move the ball; a robot that circles round to come at the ball from behind
# may touch it from its long side without coming much nearer centre to centre.
read -r near0 closest moved pushed <<<"$(
  sed -E 's/.*"ball":\{"x":([^,]+),"y":([^,]+),.*"robots":\[\{[^}]*\},\{"x":([^,]+),"y":([^,]+),.*/\1 \2 \3 \4/' \
    "$E2E_TMP/computer.jsonl" |
    awk '{ near = sqrt(($3 - $1)^2 + ($4 - $2)^2); off = sqrt(($3 - 6.5)^2 + ($4 + 11.5)^2)
           if (NR == 1) { first = near; closest = near }
           if (near < closest) closest = near
           if (off > moved) moved = off
           if ($1 != 0 || $2 != -7.5) pushed = 1 }
         END { printf "%.2f %.2f %.2f %d", first, closest, moved, pushed }')"
step "robot 2 started $near0 units from the ball; it came to $closest, went $moved from its spot, pushed the ball: $pushed"
is_true "$moved >= 2" || fail "player 2's robot did not leave its spot"
is_true "$closest <= $near0 - 3 || $pushed == 1" || fail "player 2's robot did not close in on the ball"

e2e_pass
