#!/usr/bin/env bash
# Started from another folder the game finds its data: the build's from the source tree, the
# installed game's beside its binary. Without any font it says so at start-up, in one line of
# standard error and in a box, and then runs.
source "$(dirname "$0")/lib.sh"
e2e_begin start_up
: "${E2E_BUILD_DIR:?E2E_BUILD_DIR must name the build folder}"

xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed or did not return within 10s"; }
game_folder() { readlink "/proc/$GAME_PID/cwd"; }
# The field view shows the field's picture, not the dark clear colour.
field_drawn() { is_true "$(clear_colour_share "$(shot "$1")" "$FIELD_VIEW") < 0.3"; }
# Standard error without the two lines SDL's disk audio driver always writes.
complaints() { grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' "$E2E_TMP/game.err"; }

start_xvfb
mkdir -p "$E2E_TMP/elsewhere"
cd "$E2E_TMP/elsewhere" || fail "no folder to start from"

step "the build's game from another folder"
start_game
wait_opening_zoom build >/dev/null
field_drawn build-field || fail "started from another folder, the field view is dark"
[ "$(game_folder)" = "$E2E_ASSETS" ] || fail "the game reads its data from $(game_folder), not $E2E_ASSETS"
[ -z "$(complaints)" ] || fail "the game complained: $(complaints)"
stop_game

step "the installed game from another folder"
timeout 60 cmake --install "$E2E_BUILD_DIR" --prefix "$E2E_TMP/installed" >"$E2E_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$E2E_TMP/install.log")"
E2E_GAME="$E2E_TMP/installed/libexec/gridbrawl/gridbrawl"
[ -x "$E2E_GAME" ] || fail "the install put no game at $E2E_GAME"
start_game
wait_opening_zoom installed >/dev/null
field_drawn installed-field || fail "the installed game started from another folder shows a dark field"
[ "$(game_folder)" = "$E2E_TMP/installed/share/gridbrawl" ] ||
  fail "the installed game reads its data from $(game_folder), not its share/gridbrawl"
stop_game

step "no fonts"
printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">' '<fontconfig></fontconfig>' \
  >"$E2E_TMP/no-fonts.conf"
# SDL's box keeps the game from ending on SIGTERM while it is open, and lives in a child process.
stop_hard() {
  pkill -KILL -P "$GAME_PID" 2>/dev/null
  kill -KILL "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}
# SDL names its box in UTF-8 only, which xdotool's search does not read; xwininfo does.
font_box() { timeout 10 xwininfo -root -tree | awk '/"Gridbrawl"/ && !/816x609/ { print $1; exit }'; }
# Started as start_game does (it would wait for the game window, which the box holds back).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" FONTCONFIG_FILE="$E2E_TMP/no-fonts.conf" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
GAME_PID=$!
box_shown() { [ -n "$(font_box)" ]; }
deadline=$((SECONDS + 20))
until box_shown; do
  [ $SECONDS -lt $deadline ] || { stop_hard; fail "no box about the missing font within 20s"; }
  game_running || fail "the game ended without fonts before any box"
  sleep 0.1
done
box=$(font_box)
timeout 10 xdotool windowfocus --sync "$box" key --window "$box" Return ||
  { stop_hard; fail "could not press Enter on the box"; }
GAME_WINDOW=$(wait_for_window '^Gridbrawl$') || { stop_hard; fail "no game window after the box"; }
xdo windowfocus --sync "$GAME_WINDOW"
wait_first_frame >/dev/null
lines=$(grep -c 'No font was found' "$E2E_TMP/game.err")
[ "$lines" = 1 ] || fail "the missing font was named $lines times on standard error: $(cat "$E2E_TMP/game.err")"
xdo key --window "$GAME_WINDOW" Escape
expect_game_exit 0 "the Esc key without fonts"

e2e_pass
