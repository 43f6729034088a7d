#!/usr/bin/env bash
# Two homes behind routers that translate addresses, made in network namespaces: a "public" network
# (203.0.113.0/24) with the lobby and coturn on it, and home networks (10.0.x.0/24) behind routers doing
# masquerade with nftables. Cases: (a) both routers keep one public port per socket, (b) the joiner's
# router picks a new port for each destination, (c) both do, (d) both players behind one router,
# (e) the host with a public address. Each router drops whatever reaches its outside address
# unasked, in its input hook, as home routers do. In each case a STUN probe through coturn first
# shows the router behaves as the case says; then a host and a joiner meet by the room's code over
# the path ICE finds, which must be the one the table below expects (directly, through both routers
# or on the one LAN; or through coturn's relay where a router picks a new port per destination), and
# both traces must equal the local run's. Nothing leaves the namespaces; all made is removed on any exit.
# Skipped (status 77) where namespaces cannot be made. GB_NAT_TICKS sets the match's length (default
# 2000); GB_NAT_CASES picks some cases; GB_NAT_TABLE=FILE appends the README's rows.
source "$(dirname "$0")/lib.sh"
: "${GB_SIM:?GB_SIM must name the built simulator}" "${GB_LOBBY:?GB_LOBBY must name the built lobby}"
HERE=$(cd "$(dirname "$0")" && pwd)
TICKS=${GB_NAT_TICKS:-2000}
TAG="gn$$$(od -An -N3 -tx1 /dev/urandom | tr -d ' \n')"
LOBBY_ADDRESS=203.0.113.1:24643
STUN_SERVERS="203.0.113.1:3478 203.0.113.2:3478"
# case: host's home, joiner's home, what each router does (keep or random), the path expected (as the
# games tell it: "direct" or "relay", through the relay), and the condition in the README's words.
declare -A cases=(
  [a]="A B keep keep direct (a) both routers keep one port per socket"
  [b]="A B keep random relay (b) the joiner's router picks a new port per destination"
  [c]="A B random random relay (c) both routers pick a new port per destination"
  [d]="A A keep - direct (d) both players behind one router"
  [e]="public B - keep direct (e) the host has a public address"
)

skip() {
  echo "SKIP: $*"
  exit 77
}

cleanup_all() {
  trap '' TERM INT
  local pid
  for pid in "${SIDE_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  wait
  net_cleanup
  local ns
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep "^$TAG-"); do ip netns del "$ns" 2>/dev/null; done
}
trap cleanup_all EXIT
trap 'exit 1' TERM INT

[ "$(id -u)" = 0 ] || skip "network namespaces need root"
for tool in ip nft timeout turnserver python3; do
  type -P "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh installs it)"
done
ip netns add "$TAG-probe" 2>/dev/null || skip "this machine does not let the test make network namespaces"
ip netns del "$TAG-probe"

# Each case runs in a subshell of its own; on its way out it stops what it started and removes its
# namespaces (the whole run's trap removes whatever is left of this run's).
case_cleanup() {
  trap '' TERM INT  # a second signal must not cut the cleanup short
  local pid ns
  for pid in "${NET_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep "^$CASE_TAG-"); do ip netns del "$ns" 2>/dev/null; done
}

# The public network: a bridge in the namespace that also runs the lobby and coturn (two addresses,
# so that a probe can ask two destinations).
make_public() {
  local ns=$1
  ip netns add "$ns" || fail "cannot make the public namespace"
  ip -n "$ns" link set lo up
  ip -n "$ns" link add pubnet type bridge || fail "cannot make the public bridge"
  ip -n "$ns" addr add 203.0.113.1/24 dev pubnet
  ip -n "$ns" addr add 203.0.113.2/24 dev pubnet
  ip -n "$ns" link set pubnet up
}

# make_router NS PUBLIC-NS OUTSIDE-ADDRESS LAN-PREFIX keep|random
make_router() {
  local ns=$1 public=$2 outside=$3 lan=$4 mapping=$5 flags=""
  [ "$mapping" = random ] && flags=" random,fully-random"
  ip netns add "$ns" || fail "cannot make the router $ns"
  ip -n "$ns" link set lo up
  ip link add wan netns "$ns" type veth peer name "p${ns##*-}" netns "$public" || fail "cannot wire the router $ns"
  ip -n "$public" link set "p${ns##*-}" master pubnet up
  ip -n "$ns" addr add "$outside/24" dev wan && ip -n "$ns" link set wan up
  ip -n "$ns" link add lan type bridge
  ip -n "$ns" addr add "$lan.1/24" dev lan && ip -n "$ns" link set lan up
  ip netns exec "$ns" sysctl -qw net.ipv4.ip_forward=1
  ip netns exec "$ns" nft -f - <<NFT || fail "nftables refused the router's rules"
table ip home_nat {
  chain out { type nat hook postrouting priority 100; oifname "wan" masquerade$flags; }
}
table inet home_filter {
  # Dropped here, nothing unasked gets a connection-tracking entry on the router.
  chain in { type filter hook input priority 0; iifname "wan" counter drop; }
  chain through {
    type filter hook forward priority 0; policy drop;
    iifname "lan" accept
    ct state established,related accept
  }
}
NFT
}

# make_player NS ROUTER-NS|PUBLIC-NS ADDRESS GATEWAY (GATEWAY "-" for a public address)
make_player() {
  local ns=$1 uplink=$2 address=$3 gateway=$4 port="l${1##*-}"
  ip netns add "$ns" || fail "cannot make the player $ns"
  ip -n "$ns" link set lo up
  ip link add eth netns "$ns" type veth peer name "$port" netns "$uplink" || fail "cannot wire the player $ns"
  if [ "$gateway" = - ]; then ip -n "$uplink" link set "$port" master pubnet up; else ip -n "$uplink" link set "$port" master lan up; fi
  ip -n "$ns" addr add "$address/24" dev eth && ip -n "$ns" link set eth up
  [ "$gateway" = - ] || ip -n "$ns" route add default via "$gateway"
}

# coturn on the public network: STUN on both addresses, TURN with the lobby's shared secret.
start_relay() {
  local ns=$1 dir=$2
  (umask 077 && od -An -N24 -tx1 /dev/urandom | tr -d ' \n' >"$dir/turn-secret")
  (umask 077 && cat >"$dir/turnserver.conf" <<CONF)
listening-ip=203.0.113.1
listening-ip=203.0.113.2
listening-port=3478
relay-ip=203.0.113.1
min-port=49152
max-port=49407
realm=gridbrawl.test
use-auth-secret
static-auth-secret=$(cat "$dir/turn-secret")
fingerprint
no-tls
no-dtls
no-cli
no-software-attribute
# As dist/turnserver.conf: no relaying into private networks. (Relayed to a home's private address,
# coturn's send also fails here, where the public network has no route there, and it then drops the
# whole allocation.)
denied-peer-ip=10.0.0.0-10.255.255.255
userdb=$dir/turndb
pidfile=$dir/turnserver.pid
log-file=$dir/turnserver.log
simple-log
# Each allocation's and permission's line, for a look at a failed case.
verbose
no-stdout-log
CONF
  timeout -k 5 "$CASE_LIMIT" ip netns exec "$ns" turnserver -c "$dir/turnserver.conf" >"$dir/turnserver.out" 2>&1 &
  NET_PIDS+=("$!")
  timeout -k 5 "$CASE_LIMIT" ip netns exec "$ns" "$GB_LOBBY" --listen "$LOBBY_ADDRESS" --turn 203.0.113.1:3478 \
    --turn-secret-file "$dir/turn-secret" 2>"$dir/lobby.log" &
  NET_PIDS+=("$!")
  wait_for_line "listening on" "$dir/lobby.log" >/dev/null || fail "the lobby did not start: $(cat "$dir/lobby.log")"
}

# The STUN probe from a player: one mapped address for both servers under "keep", two under "random".
check_mapping() {
  local name=$1 ns=$2 mapping=$3 seen
  seen=$(timeout -k 2 15 ip netns exec "$ns" python3 "$HERE/stun_probe.py" $STUN_SERVERS) ||
    fail "$name: coturn did not answer STUN from $ns"
  local distinct
  distinct=$(sort -u <<<"$seen" | wc -l)
  case "$mapping" in
    keep) [ "$distinct" = 1 ] || fail "$name: the router of $ns should keep one port, but: $(echo $seen)" ;;
    random) [ "$distinct" = 2 ] || fail "$name: the router of $ns should pick new ports, but: $(echo $seen)" ;;
  esac
  echo "$name: $ns seen by STUN as $(echo $seen)"
}

# Milliseconds since the epoch, for the time to connect.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# play NAME HOST-NS JOIN-NS EXPECTED: a host and a joiner by the room's code; both traces must equal the
# local run's, and both games must tell the path expected.
play() {
  local name=$1 hostNs=$2 joinNs=$3 expected=$4
  local script="$NET_TMP/$name.keys" limit=$((TICKS / 20 + 60))
  make_script "$TICKS" 17 "$script"
  "$GB_SIM" --seed 9 --ticks "$TICKS" --script "$script" --set score1=2 --trace >"$NET_TMP/$name.local.jsonl" ||
    fail "$name: the local run failed"
  timeout -k 5 "$limit" ip netns exec "$hostNs" "$GB_SIM" --host --lobby "$LOBBY_ADDRESS" --seed 9 --ticks "$TICKS" \
    --script "$script" --set score1=2 --trace >"$NET_TMP/$name.host.jsonl" 2>"$NET_TMP/$name.host.err" &
  local hostPid=$!
  NET_PIDS+=("$hostPid")
  wait_for_line "^code: " "$NET_TMP/$name.host.err" >/dev/null || fail "$name: the host got no code: $(cat "$NET_TMP/$name.host.err")"
  local code
  code=$(sed -n '1s/^code: //p' "$NET_TMP/$name.host.err")
  local joinStatus=0 hostStatus=0
  # In the background, so that a signal to this case ends it at once (its trap stops the joiner too).
  timeout -k 5 "$limit" ip netns exec "$joinNs" "$GB_SIM" --join "$code" \
    --lobby "$LOBBY_ADDRESS" --ticks "$TICKS" --script "$script" --trace \
    >"$NET_TMP/$name.join.jsonl" 2>"$NET_TMP/$name.join.err" &
  local joinPid=$!
  NET_PIDS+=("$joinPid")
  wait "$joinPid" || joinStatus=$?
  wait "$hostPid" || hostStatus=$?
  [ "$hostStatus" = 0 ] && [ "$joinStatus" = 0 ] ||
    fail "$name: host $hostStatus, joiner $joinStatus: $(cat "$NET_TMP/$name.host.err" "$NET_TMP/$name.join.err")"
  cmp -s "$NET_TMP/$name.local.jsonl" "$NET_TMP/$name.host.jsonl" || fail "$name: the host's trace is not the local run's"
  cmp -s "$NET_TMP/$name.local.jsonl" "$NET_TMP/$name.join.jsonl" || fail "$name: the joiner's trace is not the local run's"
  [ "$(wc -l <"$NET_TMP/$name.host.jsonl")" = "$TICKS" ] || fail "$name: the trace has not every tick"
  local want="direct"
  [ "$expected" = relay ] && want="through the relay"
  local side
  for side in host join; do
    grep -q "path\( at the end\)\?: $want\$" "$NET_TMP/$name.$side.err" ||
      fail "$name: the $side did not end $want: $(grep 'path' "$NET_TMP/$name.$side.err")"
  done
  grep -q "path: $want, found" "$NET_TMP/$name.join.err" ||
    fail "$name: the joiner's first path was not $want: $(grep 'path' "$NET_TMP/$name.join.err")"
  local found enet roundTrip
  # From the lobby's pairing to the match's start, as the joiner tells it: the pair ICE chose, then ENet's
  # connection and the match's handshake over it.
  found=$(sed -n 's/.*path: .*, found \([0-9]*\) ms after the lobby paired the two$/\1/p' "$NET_TMP/$name.join.err")
  enet=$(sed -n 's/.*connected: the match begins \([0-9]*\) ms after setting out.*/\1/p' "$NET_TMP/$name.join.err")
  roundTrip=$(sed -n 's/.*round trip median \([0-9]*\) ms.*/\1/p' "$NET_TMP/$name.join.err")
  local connected="?"
  [ -n "$found" ] && [ -n "$enet" ] && connected=$((found + enet))
  [ "$expected" = relay ] && dropped_unasked "$name"
  echo "$name: code $code: $want ($found ms to the pair, $enet ms more to the match), $TICKS ticks, both traces equal the local run's; joiner: $(tail -n 1 "$NET_TMP/$name.join.err")"
  row "$name" "$want" "$connected ms" "${roundTrip:-?} ms" yes
}

# Where the path is the relay, the direct tries must have died in the host's router's input hook (and
# not, say, for want of a route).
dropped_unasked() {
  local name=$1 packets
  packets=$(ip netns exec "${CASE_TAG}-rA" nft list chain inet home_filter in | sed -n 's/.*counter packets \([0-9]*\).*/\1/p')
  [ "${packets:-0}" -gt 0 ] || fail "$name: no direct try reached the host's router"
  echo "$name: the host's router dropped $packets unasked packets at its outside address"
}

row() {
  [ -n "${GB_NAT_TABLE:-}" ] || return 0
  local title
  title=$(cut -d' ' -f6- <<<"${cases[$1]}")
  echo "| $title | $2 | $3 | $4 | $5 |" >>"$GB_NAT_TABLE"
}

# nat_case NAME HOST-HOME JOIN-HOME MAPPING-A MAPPING-B EXPECTED [TITLE...]
nat_case() {
  trap case_cleanup EXIT
  trap 'exit 1' TERM INT
  local name=$1 hostHome=$2 joinHome=$3 mappingA=$4 mappingB=$5 expected=$6
  CASE_TAG="$TAG-$name"
  CASE_LIMIT=$((TICKS / 20 + 120))
  local dir="$NET_TMP/$name.run" public="$CASE_TAG-pub"
  mkdir -p "$dir"
  make_public "$public"
  [ "$mappingA" = - ] || make_router "$CASE_TAG-rA" "$public" 203.0.113.11 10.0.1 "$mappingA"
  [ "$mappingB" = - ] || make_router "$CASE_TAG-rB" "$public" 203.0.113.12 10.0.2 "$mappingB"
  local -A homes=([A]="$CASE_TAG-rA 10.0.1" [B]="$CASE_TAG-rB 10.0.2")
  place() {
    local ns=$1 home=$2 last=$3
    if [ "$home" = public ]; then
      make_player "$ns" "$public" "203.0.113.$last" -
    else
      read -r router lan <<<"${homes[$home]}"
      make_player "$ns" "$router" "$lan.$last" "$lan.1"
    fi
  }
  place "$CASE_TAG-h" "$hostHome" 20
  place "$CASE_TAG-j" "$joinHome" 30
  start_relay "$public" "$dir"
  local -A mappings=([A]=$mappingA [B]=$mappingB [public]=-)
  check_mapping "$name" "$CASE_TAG-h" "${mappings[$hostHome]}"
  check_mapping "$name" "$CASE_TAG-j" "${mappings[$joinHome]}"
  play "$name" "$CASE_TAG-h" "$CASE_TAG-j" "$expected"
}

read -r -a names <<<"${GB_NAT_CASES:-a b c d e}"
for name in "${names[@]}"; do [ -n "${cases[$name]:-}" ] || fail "no case named $name"; done
side_by_side nat_case cases "${names[@]}" || fail "a case failed"
echo "PASS: address translation"
