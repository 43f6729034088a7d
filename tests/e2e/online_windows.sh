# What the online dialog's tests share: a network of their own, the game windows' titles, a window
# started for local play, and the "Play online..." dialog opened from its right-click menu. Sourced
# after lib.sh.

# The dialog hosts on the game's default port, which any other run on this machine may hold just then:
# where a network namespace can be made, the test runs again inside one of its own, with only its own
# loopback, and everything it starts (Xvfb, the lobby, the games) stays in there.
own_network() {
  [ -n "${E2E_OWN_NETWORK:-}" ] && return 0
  unshare -n true 2>/dev/null || return 0
  exec env E2E_OWN_NETWORK=1 unshare -n bash -c 'ip link set lo up && exec bash "$@"' own-network "$@"
}

title_of() { xdotool getwindowname "$1" 2>/dev/null; }
title_matches() { [[ "$(title_of "$1")" =~ $2 ]]; }
# The visible window of that process whose title matches, or nothing.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_of "$1" "$2")" ]; }
# Starts a game for local play; its pid goes into the named variable, its window into WINDOW.
launch_local() {
  GAME_ARGS=()
  launch_game
  printf -v "$1" '%s' "$GAME_PID"
  E2E_OTHER_PIDS+=("$GAME_PID")
  wait_for 20 "a game window" has_window "$GAME_PID" '^Gridbrawl$'
  WINDOW=$(window_of "$GAME_PID" '^Gridbrawl$')
  GAME_PID=""
}
# Opens the dialog from the right-click menu of the window; its id goes into DIALOG.
open_dialog() {
  local pid=$1 window=$2
  xdotool windowfocus --sync "$window" >/dev/null 2>&1
  xdotool mousemove --window "$window" 245 20 click 3
  sleep 0.3
  xdotool key o
  wait_for 10 "the Play online dialog" has_window "$pid" '^Play online$'
  DIALOG=$(window_of "$pid" '^Play online$')
  xdotool windowfocus --sync "$DIALOG" >/dev/null 2>&1
}
