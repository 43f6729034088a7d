# The walk the public list's tests take, after tests/net/lib.sh: empty at first, a host's public room
# waiting under its sanitised name, then played with the score and time the host reports, and gone once
# the match ends; a room hosted without --public is never listed. Expects GB_SIM.

# public_list_walk HOSTLOBBY LISTLOBBY: the rooms are hosted through one lobby, listed and joined
# through the other (the same one, for a lobby alone).
public_list_walk() {
  local hostLobby=$1 listLobby=$2
  [ "$(list_rooms "$listLobby")" = "no public rooms" ] || fail "a new lobby listed: $(list_rooms "$listLobby")"

  # 800 ticks: 20 s of play, long enough for the host's reports every 5 s.
  local ticks=800
  walk_host() {
    timeout -k 5 60 "$GB_SIM" --host "$(free_port)" --lobby "$hostLobby" --seed 4 --ticks "$ticks" \
      --set score1=2 --set score2=3 "$@"
  }
  walk_host >"$NET_TMP/private.out" 2>"$NET_TMP/private.err" &
  NET_PIDS+=("$!")
  walk_host --public $'  Ana\x1b[2J   room\t' >"$NET_TMP/host.out" 2>"$NET_TMP/host.err" &
  local hostPid=$!
  NET_PIDS+=("$hostPid")
  wait_for_line "^code: " "$NET_TMP/host.err" >/dev/null || fail "the host wrote no code: $(cat "$NET_TMP/host.err")"
  wait_for_line "^code: " "$NET_TMP/private.err" >/dev/null || fail "the private host wrote no code"
  local code private
  code=$(sed -n 's/^code: //p' "$NET_TMP/host.err")
  private=$(sed -n 's/^code: //p' "$NET_TMP/private.err")

  wait_for_listing "$listLobby" "^$code  waiting for a player  Ana \[2J room$"
  echo "waiting: $(list_rooms "$listLobby")"
  timeout -k 5 60 "$GB_SIM" --join "$code" --lobby "$listLobby" --ticks "$ticks" >"$NET_TMP/join.out" \
    2>"$NET_TMP/join.err" &
  local joinPid=$!
  NET_PIDS+=("$joinPid")
  wait_for_listing "$listLobby" "^$code  playing 2:3 after 0:(0[5-9]|1[0-9])  Ana \[2J room$"
  echo "played: $(list_rooms "$listLobby")"
  if list_rooms "$listLobby" | grep -q "$private"; then
    fail "the room hosted without --public is listed: $(list_rooms "$listLobby")"
  fi

  local status=0
  wait "$joinPid" || status=$?
  wait "$hostPid" || status=$?
  [ "$status" = 0 ] || fail "the match did not play: $(cat "$NET_TMP/host.err" "$NET_TMP/join.err")"
  wait_for_listing "$listLobby" "^no public rooms$"
  echo "after the match: $(list_rooms "$listLobby")"
}

list_rooms() { timeout -k 2 15 "$GB_SIM" --rooms --lobby "$1" 2>&1; }

# wait_for_listing LOBBY PATTERN: asks again, a second apart, until a line matches; at most 20 times.
wait_for_listing() {
  local i listed
  for i in $(seq 20); do
    listed=$(list_rooms "$1")
    grep -E -q "$2" <<<"$listed" && return 0
    sleep 1
  done
  fail "no listing at $1 matched '$2'; the last list: $listed"
}
