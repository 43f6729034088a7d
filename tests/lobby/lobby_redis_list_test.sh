#!/usr/bin/env bash
# One public list for two lobbies on one Redis of the test's own: a public room hosted through lobby A
# is listed through lobby B, waiting and then played, joined through B, and gone from B's list once its
# host has left; a private room is never listed; with Redis gone, the list is refused in plain words.
# Expects GB_SIM and GB_LOBBY; skipped (status 77) where redis-server cannot start.
source "$(dirname "$0")/../net/lib.sh"
source "$(dirname "$0")/public_list_walk.sh"
trap net_cleanup EXIT
: "${GB_SIM:?}" "${GB_LOBBY:?}"
source "$(dirname "$0")/redis_lib.sh"

start_lobby A
start_lobby B
echo "redis on $redisPort, lobby A on $A_PORT, lobby B on $B_PORT"
public_list_walk "127.0.0.1:$A_PORT" "127.0.0.1:$B_PORT"
[ "$(list_rooms "127.0.0.1:$A_PORT")" = "no public rooms" ] || fail "lobby A still lists: $(list_rooms "127.0.0.1:$A_PORT")"

# Redis gone: the list is refused in the same plain words as rooms and joins.
kill "$redisPid"
wait "$redisPid" 2>/dev/null
status=0
refused=$(list_rooms "127.0.0.1:$B_PORT") || status=$?
[ "$status" = 1 ] && grep -qF "The lobby cannot open or join rooms just now: try again in a minute" <<<"$refused" ||
  fail "a list without Redis: status $status, $refused"
echo "without Redis: $refused"

kill -TERM "$A_PID" "$B_PID"
wait "$A_PID" "$B_PID"
