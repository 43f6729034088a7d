#!/usr/bin/env bash
# Files that are not what their names say do not stop the game: started from a folder where a
# picture is a FIFO nobody writes and the background track is a link to /dev/zero, the game opens
# its window, reports the track as it reports a missing one, stays small, and its close box ends it.
source "$(dirname "$0")/lib.sh"
e2e_begin hostile_files

folder="$E2E_TMP/data"
mkdir -p "$folder/Textures" "$folder/sound"
for file in "$E2E_ASSETS"/Textures/*.png "$E2E_ASSETS"/sound/* "$E2E_ASSETS"/logo.png "$E2E_ASSETS"/icon-32.png; do
  ln -s "$file" "$folder/${file#"$E2E_ASSETS"/}"
done
rm "$folder/Textures/gbRadar.png"
mkfifo "$folder/Textures/gbRadar.png"
ln -sf /dev/zero "$folder/sound/back.mp3"

start_xvfb
step "start-up from the folder"
cd "$folder" || fail "no folder $folder"
: >"$E2E_TMP/audio.raw"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw" "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
GAME_PID=$!

# The sound's message boxes (their number is the game's business) come first and hold the window
# back; each is dismissed with its OK button, in the middle of the box's bottom row.
box_line() { timeout 5 xwininfo -root -tree | grep -E '^ +0x[0-9a-f]+ "(bass|World_Update)"' | head -n1; }
window_shown() { timeout 5 xdotool search --onlyvisible --name '^Gridbrawl$' >/dev/null 2>&1 && [ -z "$(box_line)" ]; }
deadline=$((SECONDS + 40))
boxes=0
until window_shown; do
  [ $SECONDS -lt $deadline ] || fail "the game window was not up and free of boxes within 40 s"
  game_running || fail "the game ended during its start-up"
  line=$(box_line)
  if [ -n "$line" ]; then
    read -r box _ <<<"$line"
    size=$(grep -oE '[0-9]+x[0-9]+\+' <<<"$line" | head -n1 | tr -d +)
    # The button's middle lies 23 pixels above the box's bottom edge.
    timeout 5 xdotool mousemove --window "$box" $((${size%x*} / 2)) $((${size#*x} - 23)) click 1
    boxes=$((boxes + 1))
  fi
  sleep 0.3
done
step "window up after $boxes box clicks"
GAME_WINDOW=$(wait_for_window '^Gridbrawl$') || fail "the game window is gone"
wait_first_frame >/dev/null

grep -qxF "gridbrawl: sound not loaded: sound/back.mp3: not a regular file (a FIFO, socket or device is never read)" \
  "$E2E_TMP/game.err" || fail "no line on standard error names the refused track"
# A decode of /dev/zero grew the game by 0.7 GB a second; a few seconds of play stay far below that.
sleep 3
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status")
step "resident memory ${rss_kb} kB"
[ "$rss_kb" -lt 600000 ] || fail "the game holds ${rss_kb} kB"

[ -x "${E2E_WM_CLOSE:-}" ] || fail "the close box helper was not built (needs the X11 development files)"
timeout 10 "$E2E_WM_CLOSE" "$GAME_WINDOW" || fail "could not send WM_DELETE_WINDOW to the game window"
expect_game_exit 0 "the close box"

e2e_pass
