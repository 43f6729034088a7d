#!/usr/bin/env bash
# The running game's load under Xvfb at 1920 x 1080 with a window manager, in its window and in full
# screen in the same run: the share of a core it uses (from /proc/PID/stat over SECONDS, default 10)
# and its resident memory (from /proc/PID/status). First the kick-off (window, full screen, the
# window again, paused), then a match the computer plays (--computer: player 2 plays, player 1
# stands), in the window and in full screen. Each pair ends with the ratio full screen / window.
# Usage: bench/running_game.sh [BUILD_DIR] [SECONDS]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export E2E_GAME=$build/gridbrawl
seconds=${2:-10}
export E2E_SCREEN=1920x1080x24
# Two games, seven measures and the waits between them.
export E2E_TIME_LIMIT=$((120 + 8 * seconds))
cd "$root/assets" || exit 1
source "$root/tests/e2e/lib.sh"
e2e_begin running_game

# User and system time of every thread of a process, in clock ticks (fields 14 and 15, counted
# after the parenthesised name, which may hold spaces).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

share_of() {
  awk -v a="$1" -v b="$2" -v t="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / t }'
}

# Prints the share of a core the game used over the next $seconds seconds; the X server's share
# goes to $E2E_TMP/xserver.
core_share() {
  local ticks0 ticks1 x0 x1 t0 t1 span
  ticks0=$(cpu_ticks "$GAME_PID") x0=$(cpu_ticks "$E2E_XVFB_PID") t0=$EPOCHREALTIME
  sleep "$seconds"
  ticks1=$(cpu_ticks "$GAME_PID") x1=$(cpu_ticks "$E2E_XVFB_PID") t1=$EPOCHREALTIME
  game_running || fail "the game ended while it was measured"
  span=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
  share_of "$x0" "$x1" "$span" >"$E2E_TMP/xserver"
  share_of "$ticks0" "$ticks1" "$span"
}

status_mb() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status"; }
resident() {
  echo "resident $(status_mb VmRSS) MB (anonymous $(status_mb RssAnon) MB, files $(status_mb RssFile) MB," \
    "shared $(status_mb RssShmem) MB)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.2f", b / a; else print "-" }'; }

# x y width height of the game window on the screen.
window_box() {
  xwininfo -id "$GAME_WINDOW" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
box_is() { [ "$(window_box)" = "$1" ]; }
full_screen() {
  xdotool key F11
  wait_for 10 "F11 to make the window fill the display" box_is "0 0 1920 1080"
  # The first frames at the new size are drawn whole.
  sleep 1
}
windowed() {
  xdotool key F11
  wait_for 10 "F11 to bring the window back at 816 x 609" eval '[ "$(window_box | cut -d" " -f3-)" = "816 609" ]'
  sleep 1
}

# Measures the game in its window and then in full screen; prints both and the ratio.
window_and_full_screen() {
  local what=$1 window full
  step "$what in the window: measuring for ${seconds}s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  window=$(core_share)
  echo "$what, window 816 x 609: $window % of a core over ${seconds} s (the X server $(cat "$E2E_TMP/xserver") %);" \
    "$(resident)"
  full_screen
  step "$what in full screen: measuring for ${seconds}s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  full=$(core_share)
  echo "$what, full screen 1920 x 1080: $full % of a core over ${seconds} s (the X server" \
    "$(cat "$E2E_TMP/xserver") %); $(resident)"
  echo "$what, full screen / window: $(ratio "$window" "$full")"
}

start_xvfb
# Full screen is the window manager's to give; a small one stands in for the player's.
jwm -f "$root/tests/e2e/jwmrc" >"$E2E_TMP/wm.log" 2>&1 {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 "the window manager to start" wm_running

start_game
wait_opening_zoom kickoff >/dev/null
window_and_full_screen kick-off
windowed
echo "kick-off, the window again after full screen: $(resident)," \
  "$(awk '$1 == "Threads:" { print $2 }' "/proc/$GAME_PID/status") threads"
# shellcheck disable=SC2086
click_at $PAUSE_BUTTON
sleep 1
echo "paused: $(core_share) % of a core over ${seconds} s"
stop_game

GAME_ARGS=(--computer)
start_game
# The computer's robot moves from the first tick on: the picture never settles. The opening zoom
# takes 89 ticks, some 2.2 s.
wait_first_frame >/dev/null
sleep 4
window_and_full_screen "the computer playing"
e2e_pass
