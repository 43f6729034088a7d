#!/usr/bin/env bash
# The lobby's public list on loopback: empty at first, a host's public room waiting under its
# sanitised name, then played with the score and time the host reports, and gone once the match ends;
# a room hosted without --public is never listed. Expects GB_SIM and GB_LOBBY.
source "$(dirname "$0")/../net/lib.sh"
source "$(dirname "$0")/public_list_walk.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"

timeout -k 5 120 "$GB_LOBBY" --listen 127.0.0.1:0 2>"$NET_TMP/lobby.log" &
NET_PIDS+=("$!")
listening=$(wait_for_line "listening on" "$NET_TMP/lobby.log") || fail "the lobby did not start: $(cat "$NET_TMP/lobby.log")"
lobby=127.0.0.1:$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$listening")

public_list_walk "$lobby" "$lobby"
