#!/usr/bin/env bash
# A message box does not outlive the game: killed while a box is up, even by SIGKILL, the game leaves
# neither the box nor its own frozen window on the screen, and none of its processes behind.
source "$(dirname "$0")/lib.sh"
e2e_begin message_box

start_xvfb
# Without a sound device the game reports "Unable to init" in a box as it starts, before its window
# shows.
launch_game SDL_AUDIODRIVER=nonexistent
step "waiting for the sound report"
box_shown() { named_window bass >/dev/null; }
wait_for 20 "the box of the sound report" box_shown
box=$(named_window bass)
# SDL shows the box from a process of its own; the game waits for it.
box_process=$(ps -o pid= --ppid "$GAME_PID" | tr -d ' ')
[ -n "$box_process" ] || fail "no process of the game shows the box"
E2E_OTHER_PIDS+=("$box_process")
shot box "$box" >/dev/null

step "SIGKILL"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""
box_gone() { ! named_window bass >/dev/null; }
wait_for 10 "the box to leave the screen" box_gone
game_window_gone() { ! named_window Gridbrawl >/dev/null; }
wait_for 10 "the game's window to go" game_window_gone
box_process_gone() { ! process_running "$box_process"; }
wait_for 10 "the box's process to end with the game" box_process_gone

e2e_pass
