#!/usr/bin/env bash
# On a machine without a display the game says so in one line on standard error and exits with 1.
source "$(dirname "$0")/lib.sh"
e2e_begin no_display

# The dummy audio driver keeps a sound system's own complaints out of standard error.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 30 "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status without a display, expected 1 (124 would be a hang)"
lines=$(wc -l <"$E2E_TMP/game.err")
[ "$lines" = 1 ] || fail "standard error has $lines lines, expected one: $(cat "$E2E_TMP/game.err")"
grep -q '[[:alpha:]]' "$E2E_TMP/game.err" || fail "the message on standard error is empty"
[ ! -s "$E2E_TMP/game.out" ] || fail "unexpected output on standard output: $(cat "$E2E_TMP/game.out")"
e2e_log "message: $(cat "$E2E_TMP/game.err")"

e2e_pass
