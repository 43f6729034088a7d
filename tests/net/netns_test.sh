#!/usr/bin/env bash
# Online matches of gridbrawl-sim between two network namespaces this test makes, joined through
# vde_switch and wirefilter for delay and jitter, and nftables for loss: 50, 100 and 200 ms round trip
# with jitter, 100 ms with 3 % loss, and 600 ms, where the sides must wait for each other; every UDP
# packet dropped for 4 s and for 20 s mid-match, after which both go on; either side killed for good; and
# either side killed and started again, which plays on where the match stood.
# Every packet stays on this machine; everything made is removed at the end, also on failure. Skipped (status 77) where namespaces cannot be made.
# GB_NET_TICKS sets the length of each match (default 2000); GB_NET_TABLE=FILE appends the README's rows;
# GB_NET_CONDITIONS picks some of the conditions by name.
source "$(dirname "$0")/lib.sh"
: "${GB_SIM:?GB_SIM must name the built simulator}"
TICKS=${GB_NET_TICKS:-2000}
# Namespaces are named after this run alone, so that runs side by side never touch each other's.
TAG="gb$$$(od -An -N3 -tx1 /dev/urandom | tr -d ' \n')"
NAMESPACES=()

skip() {
  echo "SKIP: $*"
  exit 77
}

# Each condition runs in a subshell of its own and removes what it made; the whole run removes what is
# left of its own namespaces, found by this run's tag.
condition_cleanup() {
  local pid ns
  for pid in "${NET_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for ns in "${NAMESPACES[@]}"; do ip netns del "$ns" 2>/dev/null; done
}
cleanup_all() {
  net_cleanup
  local ns
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep "^$TAG-"); do ip netns del "$ns" 2>/dev/null; done
}
trap cleanup_all EXIT

[ "$(id -u)" = 0 ] || skip "network namespaces need root"
for tool in ip nft ping vde_switch wirefilter timeout; do
  type -P "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh installs it)"
done
ip netns add "$TAG-probe" 2>/dev/null || skip "this machine does not let the test make network namespaces"
ip netns del "$TAG-probe"
[ -c /dev/net/tun ] || skip "no /dev/net/tun for the tap devices"

# Drops every UDP packet in and out of both namespaces for SECONDS, after AFTER seconds.
break_link() {
  local after=$1 seconds=$2 ns
  shift 2
  sleep "$after"
  for ns in "$@"; do
    ip netns exec "$ns" nft -f - <<NFT || echo "nftables refused the break" >&2
table inet gridbrawl_break {
  chain in { type filter hook input priority 0; meta l4proto udp drop; }
  chain out { type filter hook output priority 0; meta l4proto udp drop; }
}
NFT
  done
  sleep "$seconds"
  for ns in "$@"; do ip netns exec "$ns" nft delete table inet gridbrawl_break; done
}

# One side (host or join) is killed (kill -9) mid-match and never comes back: the other must say within
# 31 s that the connection was lost, and end within 61 s, when the time for a return is up. ip netns exec
# becomes the simulator itself, so the process each starts is the one to kill; the survivor runs under
# timeout.
killed_side() {
  local name=$1 host=$2 join=$3 victim=$4 script="$NET_TMP/$1.keys"
  local survivor=host
  [ "$victim" = host ] && survivor=join
  make_script 4000 17 "$script"
  local -A pids
  local side
  for side in host join; do
    local -a command=("$GB_SIM" --ticks 4000 --script "$script")
    if [ "$side" = host ]; then command+=(--host 24642 --seed 9); else command+=(--join 192.0.2.1:24642); fi
    local ns=$host
    [ "$side" = join ] && ns=$join
    if [ "$side" = "$victim" ]; then
      ip netns exec "$ns" "${command[@]}" >"$NET_TMP/$name.$side.out" 2>"$NET_TMP/$name.$side.err" &
    else
      timeout -k 5 90 ip netns exec "$ns" "${command[@]}" >"$NET_TMP/$name.$side.out" 2>"$NET_TMP/$name.$side.err" &
    fi
    pids[$side]=$!
    NET_PIDS+=("$!")
    sleep 0.5
  done
  sleep 8
  kill -0 "${pids[$victim]}" 2>/dev/null || fail "$name: the $victim is not playing: $(cat "$NET_TMP/$name.$victim.err")"
  kill -9 "${pids[$victim]}"
  local killed=$EPOCHREALTIME waited=0 err="$NET_TMP/$name.$survivor.err"
  until grep -q "The connection to the other player was lost" "$err" || [ $waited -ge 400 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  local took ended status=0
  took=$(awk -v a="$killed" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  wait "${pids[$survivor]}" || status=$?
  ended=$(awk -v a="$killed" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  [ "$status" = 1 ] || fail "$name: the $survivor ended with status $status: $(cat "$err")"
  grep -q "The connection to the other player was lost" "$err" ||
    fail "$name: the $survivor did not say the connection was lost: $(cat "$err")"
  awk -v t="$took" 'BEGIN { exit !(t <= 31) }' || fail "$name: the $survivor took $took s to say it was lost"
  awk -v t="$ended" 'BEGIN { exit !(t <= 61) }' || fail "$name: the $survivor took $ended s to end"
  grep -q "Connection interrupted" "$err" || fail "$name: the $survivor showed no interruption"
  echo "$name: the ${survivor/join/joiner} said it was lost $took s after the ${victim/join/joiner} was killed and ended" \
    "after $ended s: $(tail -n 1 "$err")"
}

# One side (host or join) is killed (kill -9) mid-match and started again with the same command a few
# seconds later: the other holds the match, sends it every final tick when it is back, and both finish
# with traces equal to the local run's.
rejoined_side() {
  local name=$1 host=$2 join=$3 victim=$4 ticks=$TICKS script="$NET_TMP/$1.keys" limit=$((TICKS / 20 + 90))
  local survivor=host
  [ "$victim" = host ] && survivor=join
  make_script "$ticks" 17 "$script"
  "$GB_SIM" --seed 9 --ticks "$ticks" --script "$script" --trace >"$NET_TMP/$name.local.jsonl" ||
    fail "$name: the local run failed"
  # The other conditions host and join at the same port and address: this one keeps its tickets apart.
  local -A command
  command[host]="ip netns exec $host env XDG_STATE_HOME=$NET_TMP/$name.state $GB_SIM --host 24642 --seed 9"
  command[join]="ip netns exec $join env XDG_STATE_HOME=$NET_TMP/$name.state $GB_SIM --join 192.0.2.1:24642"
  local args="--ticks $ticks --script $script --trace"
  local first survivorPid side
  for side in host join; do
    if [ "$side" = "$victim" ]; then
      # shellcheck disable=SC2086
      ${command[$side]} $args >"$NET_TMP/$name.first.jsonl" 2>"$NET_TMP/$name.first.err" &
      first=$!
    else
      # shellcheck disable=SC2086
      timeout -k 5 "$limit" ${command[$side]} $args >"$NET_TMP/$name.$side.jsonl" 2>"$NET_TMP/$name.$side.err" &
      survivorPid=$!
    fi
    NET_PIDS+=("$!")
    sleep 0.5
  done
  sleep 12
  kill -0 "$first" 2>/dev/null || fail "$name: the $victim is not playing: $(cat "$NET_TMP/$name.first.err")"
  kill -9 "$first"
  wait "$first" 2>/dev/null
  sleep "${GB_NET_AWAY:-5}"
  local victimStatus=0 survivorStatus=0
  # shellcheck disable=SC2086
  timeout -k 5 "$limit" ${command[$victim]} $args >"$NET_TMP/$name.$victim.jsonl" 2>"$NET_TMP/$name.$victim.err" ||
    victimStatus=$?
  wait "$survivorPid" || survivorStatus=$?
  [ "$survivorStatus" = 0 ] || fail "$name: the $survivor ended with status $survivorStatus: $(cat "$NET_TMP/$name.$survivor.err")"
  [ "$victimStatus" = 0 ] || fail "$name: the $victim ended with status $victimStatus: $(cat "$NET_TMP/$name.$victim.err")"
  grep -q "The other player came back at tick" "$NET_TMP/$name.$survivor.err" ||
    fail "$name: the $survivor did not take the $victim back: $(cat "$NET_TMP/$name.$survivor.err")"
  grep -q "Back in the match: ran the" "$NET_TMP/$name.$victim.err" ||
    fail "$name: the $victim did not come back: $(cat "$NET_TMP/$name.$victim.err")"
  for side in host join; do
    cmp -s "$NET_TMP/$name.local.jsonl" "$NET_TMP/$name.$side.jsonl" || fail "$name: the $side's trace is not the local run's"
  done
  [ "$(wc -l <"$NET_TMP/$name.$victim.jsonl")" = "$ticks" ] || fail "$name: the trace has not every tick"
  echo "$name: $(grep -h -e "came back" -e "Back in the match" "$NET_TMP/$name.$survivor.err" "$NET_TMP/$name.$victim.err" | tr '\n' ' ')"
  echo "$name: both traces equal the local run's ($ticks ticks)"
  if [ -n "${GB_NET_TABLE:-}" ]; then
    summary_row "$name, host" "$NET_TMP/$name.host.err" >>"$GB_NET_TABLE"
    summary_row "$name, joiner" "$NET_TMP/$name.join.err" >>"$GB_NET_TABLE"
  fi
}

# condition NAME ONE-WAY-MS JITTER-MS LOSS-PERCENT [EVENT]: a host and a joiner namespace, the wire between
# them in a third: host -- bridge -- tap A -- vde_switch -- wirefilter -- tap B -- bridge -- joiner. EVENT
# is breakN (all UDP dropped for N s, 15 s into the match), kill-host or kill-join (that side killed for good),
# rejoin-host or rejoin-join (that side killed and started again).
condition() {
  trap condition_cleanup EXIT
  local name=$1 delay=$2 jitter=$3 loss=$4 event=${5:-}
  local host="$TAG-$name-h" join="$TAG-$name-j" wire="$TAG-$name-w" dir="$NET_TMP/$name.vde"
  NAMESPACES+=("$host" "$join" "$wire")
  ip netns add "$host" && ip netns add "$join" && ip netns add "$wire" || fail "$name: cannot make the namespaces"
  local ns
  for ns in "$host" "$join" "$wire"; do ip -n "$ns" link set lo up; done
  ip link add vh netns "$host" type veth peer name vhw netns "$wire" || fail "$name: cannot make the host's link"
  ip link add vj netns "$join" type veth peer name vjw netns "$wire" || fail "$name: cannot make the joiner's link"
  ip -n "$host" addr add 192.0.2.1/24 dev vh && ip -n "$host" link set vh up
  ip -n "$join" addr add 192.0.2.2/24 dev vj && ip -n "$join" link set vj up
  ip -n "$wire" link add b1 type bridge && ip -n "$wire" link add b2 type bridge
  ip -n "$wire" tuntap add ta mode tap && ip -n "$wire" tuntap add tb mode tap
  ip -n "$wire" link set vhw master b1 && ip -n "$wire" link set ta master b1
  ip -n "$wire" link set vjw master b2 && ip -n "$wire" link set tb master b2
  for link in b1 b2 ta tb vhw vjw; do ip -n "$wire" link set "$link" up; done
  mkdir -p "$dir"
  ip netns exec "$wire" vde_switch --daemon --hub --tap ta --sock "$dir/switch" --pidfile "$dir/switch.pid" \
    </dev/null >"$NET_TMP/$name.switch.log" 2>&1 || fail "$name: vde_switch did not start"
  local waited=0
  until [ -s "$dir/switch.pid" ] || [ $waited -ge 50 ]; do sleep 0.1; waited=$((waited + 1)); done
  NET_PIDS+=("$(cat "$dir/switch.pid")")
  mkfifo "$dir/console"
  ip netns exec "$wire" wirefilter -v "$dir/switch:tap://tb" -d "$delay+$jitter" <"$dir/console" \
    >"$NET_TMP/$name.wirefilter.log" 2>&1 &
  NET_PIDS+=("$!")
  sleep 100000 >"$dir/console" &
  NET_PIDS+=("$!")
  if [ "$loss" != 0 ]; then
    # Each side drops its share of outgoing UDP, so the match sees loss both ways.
    for ns in "$host" "$join"; do
      ip netns exec "$ns" nft -f - <<NFT || fail "$name: nftables refused the loss rule"
table inet gridbrawl_loss {
  chain out {
    type filter hook output priority 0;
    meta l4proto udp numgen random mod 100 < $loss drop
  }
}
NFT
    done
  fi
  # The wire is up once a ping gets through it.
  waited=0
  until ip netns exec "$host" ping -c 1 -W 1 192.0.2.2 >/dev/null 2>&1; do
    waited=$((waited + 1))
    [ $waited -lt 10 ] || fail "$name: the two namespaces cannot reach each other"
  done
  echo "$name: $(ip netns exec "$host" ping -c 5 -i 0.2 -q 192.0.2.2 | tail -n 1)"
  case "$event" in
    kill-host | kill-join)
      killed_side "$name" "$host" "$join" "${event#kill-}"
      return
      ;;
    rejoin-host | rejoin-join)
      rejoined_side "$name" "$host" "$join" "${event#rejoin-}"
      return
      ;;
    break*)
      break_link 15 "${event#break}" "$host" "$join" &
      NET_PIDS+=("$!")
      ;;
  esac
  run_pair "$name" "$TICKS" "ip netns exec $host" "ip netns exec $join" 192.0.2.1 24642
  if [ -n "$event" ]; then
    for side in host join; do
      grep -q "Connection interrupted at tick" "$NET_TMP/$name.$side.err" || fail "$name: the $side showed no interruption"
      grep -q "Connection back at tick" "$NET_TMP/$name.$side.err" || fail "$name: the $side showed no return"
      echo "$name: $side: $(grep "Connection" "$NET_TMP/$name.$side.err" | tr '\n' ' ')"
    done
  fi
  if [ -n "${GB_NET_TABLE:-}" ]; then
    summary_row "$name, host" "$NET_TMP/$name.host.err" >>"$GB_NET_TABLE"
    summary_row "$name, joiner" "$NET_TMP/$name.join.err" >>"$GB_NET_TABLE"
  fi
}

# The last is past what prediction covers (10 ticks, 250 ms one way): the sides must wait for each other.
declare -A conditions=([rtt50]="25 5 0" [rtt100]="50 10 0" [rtt200]="100 20 0" [rtt100-loss3]="50 10 3"
                       [rtt600]="300 30 0" [break4]="25 5 0 break4" [break20]="25 5 0 break20"
                       [killed-joiner]="25 5 0 kill-join" [killed-host]="25 5 0 kill-host"
                       [rejoined-joiner]="25 5 0 rejoin-join" [rejoined-host]="25 5 0 rejoin-host")
read -r -a names <<<"${GB_NET_CONDITIONS:-rtt50 rtt100 rtt200 rtt100-loss3 rtt600 break4 break20 killed-joiner killed-host rejoined-joiner rejoined-host}"
side_by_side condition conditions "${names[@]}" || fail "a condition failed"
echo "PASS: namespaces"
