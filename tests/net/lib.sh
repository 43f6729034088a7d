# Shared helpers of the online tests: a busy script, free ports, and a hosted and a joined
# gridbrawl-sim whose traces must both equal the local run's. Expects GB_SIM (the built simulator).
set -u -o pipefail

NET_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-net.XXXXXX")
# A run that is killed leaves its online match in the replay folder: the test's own, not the user's.
export XDG_STATE_HOME="$NET_TMP/state"
NET_PIDS=()
NET_FAILED=0
SIDE_PIDS=()

net_cleanup() {
  local pid
  for pid in "${NET_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  if [ "$NET_FAILED" = 0 ] && [ ! -e "$NET_TMP/failed" ]; then
    rm -rf "$NET_TMP"
  else
    echo "kept for a look: $NET_TMP" >&2
  fi
}

# Ends the test (or the condition's subshell); the temporary folder is kept for a look.
fail() {
  echo "FAIL: $*" >&2
  NET_FAILED=1
  touch "$NET_TMP/failed"
  exit 1
}

# A script whose keys change every few ticks for both players, with panel presses here and there.
make_script() {
  local ticks=$1 seed=$2 file=$3
  awk -v ticks="$ticks" -v seed="$seed" 'BEGIN {
    srand(seed)
    split("W A S D LCTRL", p1, " "); split("UP DOWN LEFT RIGHT RCTRL", p2, " ")
    t = 0
    while (t < ticks) {
      len = 4 + int(rand() * 12); keys = ""
      for (i = 1; i <= 5; i++) { if (rand() < 0.4) keys = keys " " p1[i]; if (rand() < 0.4) keys = keys " " p2[i] }
      if (keys != "") printf "%d-%d%s\n", t, t + len - 1, keys
      t += len
    }
    for (t = 300; t < ticks; t += 1700) { printf "%d PAUSE\n%d PAUSE\n", t, t + 30 }
    for (t = 900; t < ticks; t += 3100) printf "%d SOUND\n%d SOUND\n%d RESTART\n", t, t + 200, t + 400
  }' >"$file"
}

# Waits up to 10 s for a line matching pattern in file, and prints it.
wait_for_line() {
  local pattern=$1 file=$2 i
  for i in $(seq 100); do
    grep -m1 -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# side_by_side FUNCTION TABLE NAME...: runs FUNCTION NAME ${TABLE[NAME]} for every name at once, each in a
# subshell writing to NET_TMP/NAME.out (their ids in SIDE_PIDS, for a cleanup to stop), then shows each
# output in turn; false when any failed.
side_by_side() {
  local run=$1 name pid status=0
  local -n cases_of=$2
  shift 2
  for name in "$@"; do
    # shellcheck disable=SC2086
    "$run" "$name" ${cases_of[$name]} >"$NET_TMP/$name.out" 2>&1 &
    SIDE_PIDS+=("$!")
  done
  for pid in "${SIDE_PIDS[@]}"; do wait "$pid" || status=1; done
  for name in "$@"; do cat "$NET_TMP/$name.out"; done
  return $status
}

# A UDP port nobody uses just now.
free_port() {
  python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])'
}

# run_pair NAME TICKS HOSTPREFIX JOINPREFIX JOINADDR PORT [HOSTARGS...] -- [JOINARGS...]
# Each prefix runs the simulator somewhere (e.g. "ip netns exec NS", or "" for here). Leaves
# NAME.host.jsonl, NAME.join.jsonl, NAME.host.err, NAME.join.err in NET_TMP; fails unless both exit 0 and
# both traces equal the local run's, byte for byte.
run_pair() {
  local name=$1 ticks=$2 hostPrefix=$3 joinPrefix=$4 address=$5 port=$6
  shift 6
  local -a hostArgs=() joinArgs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do hostArgs+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  joinArgs=("$@")
  # Real time, 40 ticks a second, and as much again for the waits of a slow connection.
  local script="$NET_TMP/$name.keys" limit=$((ticks / 20 + 60))
  make_script "$ticks" 17 "$script"
  "$GB_SIM" --seed 9 --ticks "$ticks" --script "$script" --set score1=2 --trace >"$NET_TMP/$name.local.jsonl" ||
    fail "$name: the local run failed"
  # shellcheck disable=SC2086
  timeout -k 5 "$limit" $hostPrefix "$GB_SIM" --host "$port" --seed 9 --ticks "$ticks" --script "$script" \
    --set score1=2 --trace "${hostArgs[@]}" >"$NET_TMP/$name.host.jsonl" 2>"$NET_TMP/$name.host.err" &
  local hostPid=$!
  NET_PIDS+=("$hostPid")
  sleep 0.5
  local joinStatus=0 hostStatus=0
  # shellcheck disable=SC2086
  timeout -k 5 "$limit" $joinPrefix "$GB_SIM" --join "$address:$port" --ticks "$ticks" --script "$script" --trace \
    "${joinArgs[@]}" >"$NET_TMP/$name.join.jsonl" 2>"$NET_TMP/$name.join.err" || joinStatus=$?
  wait "$hostPid" || hostStatus=$?
  echo "$name: host: $(tail -n 1 "$NET_TMP/$name.host.err")"
  echo "$name: joiner: $(tail -n 1 "$NET_TMP/$name.join.err")"
  [ "$hostStatus" = 0 ] || fail "$name: the host ended with status $hostStatus: $(cat "$NET_TMP/$name.host.err")"
  [ "$joinStatus" = 0 ] || fail "$name: the joiner ended with status $joinStatus: $(cat "$NET_TMP/$name.join.err")"
  cmp -s "$NET_TMP/$name.local.jsonl" "$NET_TMP/$name.host.jsonl" || fail "$name: the host's trace is not the local run's"
  cmp -s "$NET_TMP/$name.local.jsonl" "$NET_TMP/$name.join.jsonl" || fail "$name: the joiner's trace is not the local run's"
  [ "$(wc -l <"$NET_TMP/$name.host.jsonl")" = "$ticks" ] || fail "$name: the trace has not every tick"
  echo "$name: both traces equal the local run's ($ticks ticks)"
}

# One row of the README's table from a side's summary line: rollback median, 99th percentile, waiting a
# minute, checked ticks, round trip.
summary_row() {
  local name=$1 file=$2
  sed -n 's/^online: \([0-9]*\) ticks final, \([0-9]*\) of them checked.*median \([0-9]*\), 99th percentile \([0-9]*\), max \([0-9]*\); waited [0-9]* ticks for the other side (\([0-9.]*\) a minute).*round trip median \([0-9]*\) ms.*/| '"$name"' | \7 ms | \3 | \4 | \5 | \6 | \2 of \1 |/p' "$file"
}
