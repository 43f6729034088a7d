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

# Robot 2's distance to the ball at a tick, and how far it is from its kick-off spot (6.5, -11.5).
where() {
  sed -n "$(($1 + 1))p" "$E2E_TMP/computer.jsonl" |
    sed -E 's/.*"ball":\{"x":([^,]+),"y":([^,]+),.*"robots":\[\{[^}]*\},\{"x":([^,]+),"y":([^,]+),.*/\1 \2 \3 \4/' |
    awk '{ printf "%.2f %.2f", sqrt(($3 - $1)^2 + ($4 - $2)^2), sqrt(($3 - 6.5)^2 + ($4 + 11.5)^2) }'
}
read -r near0 moved0 <<<"$(where 0)"
closest=$near0
moved=0
for t in $(seq 10 10 299); do
  read -r near off <<<"$(where "$t")"
  is_true "$near < $closest" && closest=$near
  is_true "$off > $moved" && moved=$off
done
step "robot 2 started $near0 units from the ball; it came to $closest, and went $moved from its spot"
is_true "$moved >= 2" || fail "player 2's robot did not leave its spot"
is_true "$closest <= $near0 - 3" || fail "player 2's robot did not close in on the ball"

e2e_pass
