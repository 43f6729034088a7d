#!/usr/bin/env bash
# The game window records a match that the simulator plays again hash for hash, and plays back a
# replay the simulator recorded, to its end, without a hash that differs.
source "$(dirname "$0")/lib.sh"
e2e_begin replay

[ -x "${E2E_SIM:-}" ] || fail "E2E_SIM does not name the built simulator"
start_xvfb

step "a match recorded in the window"
GAME_ARGS=(--record "$E2E_TMP/played.gbr")
# The tick-timing mode leaves the game by itself after that many ticks, as a player's Esc would.
start_game GRIDBRAWL_TICK_TIMING=240
wait_first_frame >/dev/null
press_keys_for 1.5 w a Control_L
expect_game_exit 0 "240 recorded ticks"
[ -s "$E2E_TMP/played.gbr" ] || fail "no replay was written"

step "--record to a path that cannot be written is refused before the window opens"
for path in /nonexistent/dir/x.gbr "$E2E_TMP"; do
  GAME_ARGS=(--record "$path")
  launch_game
  expect_game_exit 2 "--record $path"
  grep -qF "gridbrawl: cannot record to '$path': " "$E2E_TMP/game.err" ||
    fail "--record $path was not refused naming the path: $(cat "$E2E_TMP/game.err")"
  window_gone '^Gridbrawl' || fail "a window opened for --record $path"
done

step "a window killed while it records leaves a replay up to its last block"
GAME_ARGS=(--record "$E2E_TMP/killed.gbr")
start_game
wait_first_frame >/dev/null
press_keys_for 2 w d Control_L
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
bounded "$E2E_SIM" --replay "$E2E_TMP/killed.gbr" --trace >"$E2E_TMP/killed.jsonl" 2>"$E2E_TMP/sim.err" ||
  fail "the killed window's replay did not play: $(cat "$E2E_TMP/sim.err")"
ticks=$(wc -l <"$E2E_TMP/killed.jsonl")
[ "$ticks" -ge 40 ] && [ $((ticks % 40)) = 0 ] || fail "the killed window's replay played $ticks ticks"
grep -q "was cut short after tick $((ticks - 1)) " "$E2E_TMP/sim.err" || fail "the simulator did not say where it was cut"

step "the simulator plays the window's recording"
bounded "$E2E_SIM" --replay "$E2E_TMP/played.gbr" --trace >"$E2E_TMP/played.jsonl" 2>"$E2E_TMP/sim.err" ||
  fail "the simulator refused or stopped the window's replay: $(cat "$E2E_TMP/sim.err")"
[ "$(wc -l <"$E2E_TMP/played.jsonl")" = 240 ] || fail "the replay does not hold the 240 ticks played"
grep -q '"turningLeft":true' "$E2E_TMP/played.jsonl" || fail "the keys held in the window are not in the replay"

step "the window plays the simulator's recording, with its settings and bombers"
printf '0-150 W D LCTRL\n60-200 UP LEFT\n120 PAUSE\n160 PAUSE\n' |
  bounded "$E2E_SIM" --seed 11 --ticks 300 --set score1=3 --set bomberCooldown=0 --set zoom=2 --script - \
    --record "$E2E_TMP/sim.gbr" >/dev/null ||
  fail "the simulator could not record"
GAME_ARGS=(--replay "$E2E_TMP/sim.gbr")
launch_game GRIDBRAWL_TICK_TIMING=290
GAME_WINDOW=$(wait_for_window '^Gridbrawl - replay') || fail "the replay's window did not appear"
# A hash that differed would hold the window with a message box instead of ending.
expect_game_exit 0 "290 replayed ticks"
if grep -q 'no longer matches' "$E2E_TMP/game.err"; then fail "the replay did not match: $(cat "$E2E_TMP/game.err")"; fi

step "Pause holds the playback, Tab runs it ahead, Esc leaves"
printf '0-2000 W LCTRL UP\n' | bounded "$E2E_SIM" --seed 12 --ticks 2000 --script - --record "$E2E_TMP/long.gbr" \
  >/dev/null || fail "the simulator could not record"
GAME_ARGS=(--replay "$E2E_TMP/long.gbr")
launch_game
GAME_WINDOW=$(wait_for_window '^Gridbrawl - replay$') || fail "the replay's window did not appear"
xdotool windowfocus --sync "$GAME_WINDOW" || fail "could not focus the replay's window"
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
wait_for_window '^Gridbrawl - replay, paused$' >/dev/null || fail "Pause did not hold the replay"
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
wait_for_window '^Gridbrawl - replay$' >/dev/null || fail "a second Pause did not go on with the replay"
# 2000 ticks take 50 s at one a frame, 12.5 s at four.
hold_keys Tab
wait_for_window '^Gridbrawl - replay, ended$' 35 >/dev/null || fail "the replay did not run to its end fast with Tab held"
release_keys Tab
xdotool key Escape
expect_game_exit 0 "Esc in the replay"

e2e_pass
