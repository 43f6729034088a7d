#!/usr/bin/env bash
# A program drives player 2 in the real window (--p2 program:PATH): its lines turn the robot; one
# that dies, and one that writes garbage, is reported once in a box, the garbage writer is stopped,
# and player 2 stands still from then on while the match goes on. What the window played is read back
# through its replay in the simulator.
source "$(dirname "$0")/lib.sh"
e2e_begin program

[ -x "${E2E_SIM:-}" ] || fail "E2E_SIM does not name the built simulator"
start_xvfb

# Holds forward and left (driving round) for its first 20 ticks' answers, then fails as GRIDBRAWL_TEST_FAILURE says.
bot="$E2E_TMP/bot.sh"
cat >"$bot" <<'BOT'
#!/bin/sh
echo $$ >"$(dirname "$0")/bot.pid"
echo UP LEFT
n=0
while [ $n -lt 20 ] && read -r line; do echo UP LEFT; n=$((n + 1)); done
[ "$GRIDBRAWL_TEST_FAILURE" = dies ] && exit 3
echo 'UP JUMP'
exec sleep 60
BOT
chmod +x "$bot"

# Robot 2's angle after each tick of the window's replay, one a line.
robot2_angles() {
  bounded "$E2E_SIM" --replay "$1" --trace 2>"$E2E_TMP/sim.err" |
    sed -E 's/.*"robots":\[\{[^}]*\},\{"x":[^,]+,"y":[^,]+,"angle":([^,]+),.*/\1/' ||
    fail "the simulator could not play the window's replay: $(cat "$E2E_TMP/sim.err")"
}

for failure in dies garbage; do
  step "a program that ${failure/garbage/writes garbage}"
  rm -f "$E2E_TMP/bot.pid"
  GAME_ARGS=(--p2 "program:$bot" --record "$E2E_TMP/$failure.gbr")
  start_game GRIDBRAWL_TICK_TIMING=300 GRIDBRAWL_TEST_FAILURE=$failure
  E2E_OTHER_PIDS+=("$(cat "$E2E_TMP/bot.pid" 2>/dev/null)")
  box_shown() { named_window "Gridbrawl player 2 program" >/dev/null; }
  wait_for 30 "the box that reports the program" box_shown
  box=$(named_window "Gridbrawl player 2 program")
  shot "$failure-report" "$box" >/dev/null
  xdotool windowfocus --sync "$box"
  xdotool key Return
  box_gone() { ! named_window "Gridbrawl player 2 program" >/dev/null; }
  wait_for 10 "Enter to close the report" box_gone
  if [ "$failure" = garbage ]; then
    bot_pid=$(cat "$E2E_TMP/bot.pid")
    bot_stopped() { ! process_running "$bot_pid"; }
    wait_for 10 "the game to stop the program that wrote garbage" bot_stopped
  fi
  # A second report would hold the ticks, and the game would never reach its 300th.
  expect_game_exit 0 "300 ticks with a program for player 2"

  mapfile -t angles < <(robot2_angles "$E2E_TMP/$failure.gbr")
  [ "${#angles[@]}" = 300 ] || fail "the replay has ${#angles[@]} ticks, not 300"
  # The program's answers may come late on a loaded machine, but all within the first 150 ticks.
  step "robot 2's angle: ${angles[0]} at tick 0, ${angles[150]} at tick 150, ${angles[299]} at the end"
  [ "${angles[0]}" != "${angles[150]}" ] || fail "the program's keys did not turn robot 2"
  for t in $(seq 151 299); do
    [ "${angles[$t]}" = "${angles[150]}" ] || fail "robot 2 turned at tick $t, after its program had failed"
  done
done

e2e_pass
