# The lobby tests' own Redis and lobbies on it, after tests/net/lib.sh: a redis-server on a free
# loopback port (the test is skipped, status 77, where none can start) and lobbies that keep their rooms
# there. Expects GB_LOBBY.

redis=$(command -v redis-server) || { echo "SKIP: no redis-server (tools/install-deps.sh installs it)"; exit 77; }
redisPort=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Redis on loopback only, nothing kept on disk; waits up to 5 s for it to answer.
start_redis() {
  timeout -k 5 190 "$redis" --port "$redisPort" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning \
    >>"$NET_TMP/redis.log" 2>&1 &
  redisPid=$!
  NET_PIDS+=("$redisPid")
  local i
  for i in $(seq 50); do
    [ "$(timeout 2 redis-cli -p "$redisPort" ping 2>/dev/null)" = PONG ] && return 0
    sleep 0.1
  done
  return 1
}
start_redis || { echo "SKIP: redis-server did not start: $(cat "$NET_TMP/redis.log")"; exit 77; }

# start_lobby NAME: a lobby on a free loopback port with the rooms in that Redis; its port in NAME_PORT.
start_lobby() {
  local name=$1 line
  timeout -k 5 180 "$GB_LOBBY" --listen 127.0.0.1:0 --store "redis://127.0.0.1:$redisPort" 2>"$NET_TMP/$name.log" &
  NET_PIDS+=("$!")
  printf -v "${name}_PID" %s "$!"
  line=$(wait_for_line "listening on" "$NET_TMP/$name.log") || fail "lobby $name did not start: $(cat "$NET_TMP/$name.log")"
  [[ "$line" == *", rooms in redis://127.0.0.1:$redisPort" ]] || fail "lobby $name does not name its store: $line"
  printf -v "${name}_PORT" %s "$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$line")"
}
