#!/usr/bin/env bash
# Full screen on a 1920 x 1080 display under a window manager: F11 makes the game fill the display,
# the whole window scaled by one factor and centred on a dark background, and the panel's buttons
# answer clicks where they are drawn; Alt+Enter brings the window back at its own size, and a
# window resized by hand scales the same way. Full screen again, after play composed in parts, the
# paused window is the one composed whole; unmapped and mapped again, also while the game reads no
# events, it comes back full screen, and F11 then brings back the window at its size.
source "$(dirname "$0")/lib.sh"
e2e_begin fullscreen

E2E_SCREEN=1920x1080x24
start_xvfb
# Full screen is the window manager's to give; a small one stands in for the player's.
jwm -f "$(dirname "$0")/jwmrc" >"$E2E_TMP/wm.log" 2>&1 {E2E_LOG_FD}>&- &
E2E_OTHER_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 "the window manager to start" wm_running

start_game
wait_opening_zoom start >/dev/null

# x y width height of the game window on the screen.
window_box() {
  xwininfo -id "$GAME_WINDOW" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
box_is() { [ "$(window_box)" = "$1" ]; }
size_is() { [ "$(window_box | cut -d" " -f3-)" = "$1" ]; }

step "F11: full screen"
xdotool key F11
wait_for 10 "F11 to make the window fill the 1920 x 1080 display" box_is "0 0 1920 1080"

# The window's 816 x 609 pixels scaled by 1080 / 609 to 1447 x 1080, centred: 236 pixels of margin
# either side. A point of the window's own layout lands at MARGIN + round(x * scale).
scale=$(awk 'BEGIN { printf "%.6f", 1080 / 609 }')
margin=$(( (1920 - $(awk -v s="$scale" 'BEGIN { printf "%.0f", 816 * s }')) / 2 ))
scaled() { awk -v s="$scale" -v m="$margin" -v x="$1" -v y="$2" 'BEGIN { printf "%.0f %.0f", m + x * s, y * s }'; }

# The window takes the display's size before the game has drawn its scaled picture into it.
margins_dark() {
  local side luma
  full=$(shot full-screen root)
  for side in "40x1000+100+40" "40x1000+$((1920 - 140))+40"; do
    luma=$(convert "$full[$side]" -colorspace gray -format '%[fx:int(255*mean+0.5)]' info:)
    [ "$luma" -le 30 ] || return 1
  done
}
wait_for 10 "the full-screen picture to show dark margins either side" margins_dark
# The field view, scaled: the field's green fills the middle of the screen.
read -r fx fy <<<"$(scaled 120 200)"
read -r fx2 fy2 <<<"$(scaled 700 580)"
green=$(convert "$full[$((fx2 - fx))x$((fy2 - fy))+$fx+$fy]" +repage -fuzz 20% -fill white -opaque "rgb(55,138,60)" \
  -fill black +opaque white -format '%[fx:mean]' info:)
is_true "$green > 0.4" || fail "the scaled field view is not where it should be (green share $green)"

step "the panel at its scaled place"
# Pause (405, 65 in the window's layout) freezes the picture; a second click resumes the match.
read -r px py <<<"$(scaled 405 65)"
xdotool mousemove --window "$GAME_WINDOW" "$px" "$py" click 1
frozen() {
  paused_a=$(shot paused-a root)
  sleep 0.3
  paused_b=$(shot paused-b root)
  [ "$(region_diff "$paused_a" "$paused_b" 1920x1080+0+0)" = 0 ]
}
wait_for 10 "a click on the scaled Pause button to freeze the picture" frozen
xdotool mousemove --window "$GAME_WINDOW" "$px" "$py" click 1
moving() { [ "$(region_diff "$paused_b" "$(shot resumed root)" 1920x1080+0+0)" -gt 0 ]; }
wait_for 10 "a second click on the scaled Pause button to resume the match" moving

step "Alt+Enter: back to the window"
xdotool key alt+Return
wait_for 10 "Alt+Enter to bring the window back at 816 x 609" size_is "816 609"
game_running || fail "the game ended on Alt+Enter"

step "a resized window"
# Wider than the window's proportions: scaled by 800 / 609 and centred, dark on the left and right.
xdotool windowsize "$GAME_WINDOW" 1224 800
wait_for 10 "the window to take its new size" size_is "1224 800"
resized_margin() {
  local picture luma
  picture=$(shot resized)
  luma=$(convert "$picture[30x700+20+50]" -colorspace gray -format '%[fx:int(255*mean+0.5)]' info:)
  [ "$luma" -le 30 ]
}
wait_for 10 "the resized window to show its scaled picture between dark margins" resized_margin

step "play in full screen, composed in parts"
xdotool key F11
wait_for 10 "F11 to make the window fill the display again" box_is "0 0 1920 1080"
press_keys_for 1.5 w a Up Right
press_keys_for 1.0 s d Control_L Down Left
xdotool mousemove --window "$GAME_WINDOW" "$px" "$py" click 1
# Off the button, which no longer shows the pointer over it: the window loses that as it is unmapped.
xdotool mousemove --window "$GAME_WINDOW" 100 540
settled() {
  local a b
  a=$(shot settle-a root)
  sleep 0.3
  b=$(shot settle-b root)
  [ "$(compare -metric AE "$a" "$b" null: 2>&1)" = 0 ]
}
wait_for 10 "the paused full-screen window to stop changing" settled
paused=$(shot paused-full root)
# Unmapped and mapped again, the window is exposed and composed whole, still full screen.
timeout 5 xdotool windowunmap --sync "$GAME_WINDOW" || fail "could not unmap the game window"
timeout 5 xdotool windowmap --sync "$GAME_WINDOW" || fail "could not map the game window again"
wait_for 10 "the window to fill the display again" box_is "0 0 1920 1080"
exposed_matches() {
  exposed=$(shot exposed-full root)
  [ "$(compare -metric AE "$paused" "$exposed" null: 2>&1)" = 0 ]
}
wait_for 10 "the full-screen window composed whole to match the one composed in parts" exposed_matches

step "unmapped and mapped again while the game reads no events"
# As on a loaded machine: the game reads of the unmap only once the window is back, when SDL takes
# the unmap for the window manager's own framing and never says the window was hidden. Stopped, the
# game does so every time; the window manager has meanwhile taken full screen away.
kill -STOP "$GAME_PID"
remapped=0
timeout 5 xdotool windowunmap --sync "$GAME_WINDOW" && timeout 5 xdotool windowmap --sync "$GAME_WINDOW" && remapped=1
kill -CONT "$GAME_PID"
[ "$remapped" = 1 ] || fail "could not unmap and map the stopped game's window"
wait_for 10 "the window mapped again behind the game's back to fill the display again" box_is "0 0 1920 1080"
# The window manager framed the window afresh at the display's size; F11 still brings back the
# window's own.
xdotool key F11
wait_for 10 "one F11 after that to bring the window back at its 1224 x 800" size_is "1224 800"
e2e_pass
