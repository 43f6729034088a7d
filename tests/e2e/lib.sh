# Shared helpers of the end-to-end tests: a private Xvfb, the real game on it, xdotool input, screenshots.
# A test script sources this file, calls e2e_begin NAME, and then starts the game and checks it.
# Expects E2E_GAME (the built game); E2E_ARTEFACTS (where a failing run leaves its screenshots).

set -u -o pipefail

E2E_TMP=""
E2E_XVFB_PID=""
E2E_WATCHDOG_PID=""
E2E_OTHER_PIDS=()
GAME_PID=""
GAME_WINDOW=""
GAME_ARGS=()  # the game's own command line, for the next launch
E2E_SCREEN=${E2E_SCREEN:-1280x1024x24}
E2E_PASSED=0
E2E_ASSETS=$PWD

# The log keeps its own copy of standard error, so a failure inside a polled check whose output is
# thrown away is still reported.
exec {E2E_LOG_FD}>&2
e2e_log() { printf '%s\n' "$*" >&"$E2E_LOG_FD"; }

# Ends the whole test, also from inside a command substitution.
fail() {
  e2e_log "FAIL: $*"
  show_game_state
  [ "$BASHPID" = $$ ] || kill -TERM $$
  exit 1
}

# What a reader needs to tell a stuck game from a stuck test: whether the game still runs, where its
# threads wait, the processes it started (a message box runs in one), and its standard error.
show_game_state() {
  [ -n "$E2E_TMP" ] || return 0
  if game_running; then
    e2e_log "the game (pid $GAME_PID) is still running: $(grep '^State:' "/proc/$GAME_PID/status" 2>/dev/null)"
    e2e_log "  its threads wait in:$(thread_waits "$GAME_PID")"
    local children
    children=$(ps -o pid=,args= --ppid "$GAME_PID" 2>/dev/null)
    [ -z "$children" ] || e2e_log "  its child processes: $children"
  elif [ -n "$GAME_PID" ]; then
    e2e_log "the game is no longer running"
  fi
  show_screen
  if [ -s "$E2E_TMP/game.err" ]; then
    e2e_log "the game's standard error ends with:"
    tail -n 30 "$E2E_TMP/game.err" >&"$E2E_LOG_FD"
  fi
}

# The whole screen and its windows' names as the test failed, into the artefacts. The tools run
# bare, not through the bounded wrappers below, which fail and would come back here.
show_screen() {
  [ -n "${DISPLAY:-}" ] && process_running "$E2E_XVFB_PID" || return 0
  timeout -k 1 5 import -silent -window root "$E2E_TMP/screen-at-failure.png" 2>/dev/null
  timeout -k 1 5 xwininfo -root -tree >"$E2E_TMP/windows-at-failure.txt" 2>&1
}

# The kernel function each thread of a process sleeps in, with how many threads do ("2 futex_wait").
thread_waits() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "$(cat "$task/wchan" 2>/dev/null)"
  done | sort | uniq -c | awk '{ printf " %s %s,", $1, $2 }'
}

# Every X client and picture tool runs under a time limit, so a stuck one fails the test with its
# name instead of holding it until ctest's limit; import, for one, waits for a click on the screen
# when the window it was given no longer exists. The functions below shadow the tools of that name.
E2E_COMMAND_LIMIT=${E2E_COMMAND_LIMIT:-10}
bounded() {
  local status=0
  timeout -k 2 "$E2E_COMMAND_LIMIT" "$@" || status=$?
  if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    fail "'$*' did not finish within ${E2E_COMMAND_LIMIT}s"
  fi
  return "$status"
}
xdotool() { bounded xdotool "$@"; }
import() { bounded import "$@"; }
convert() { bounded convert "$@"; }
compare() { bounded compare "$@"; }
xauth() { bounded xauth "$@"; }
xwininfo() { bounded xwininfo "$@"; }
xprop() { bounded xprop "$@"; }

# ctest kills a test at its 150 s limit, which keeps no evidence and can leave the X server and the
# game behind; the test gives up by itself before that, with both.
E2E_TIME_LIMIT=${E2E_TIME_LIMIT:-125}
start_watchdog() {
  (
    trap 'kill "${sleeper:-}" 2>/dev/null; exit 0' TERM
    sleep "$E2E_TIME_LIMIT" &
    sleeper=$!
    wait "$sleeper" && kill -USR1 $$ 2>/dev/null
  ) >/dev/null 2>&1 {E2E_LOG_FD}>&- &
  E2E_WATCHDOG_PID=$!
}

e2e_begin() {
  E2E_NAME=$1
  : "${E2E_GAME:?E2E_GAME must name the built game}"
  for tool in Xvfb xauth xdotool xwininfo import convert compare timeout jwm; do
    type -P "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh installs it)"
  done
  [ -x "$E2E_GAME" ] || fail "no game at $E2E_GAME"
  [ -d "$E2E_ASSETS/Textures" ] || fail "run from the assets folder; $E2E_ASSETS has no Textures/"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gridbrawl-e2e.XXXXXX")
  trap e2e_end EXIT
  trap 'exit 130' INT TERM HUP
  trap 'fail "the test was still running after ${E2E_TIME_LIMIT}s"' USR1
  start_watchdog
}

e2e_pass() {
  E2E_PASSED=1
  e2e_log "PASS: $E2E_NAME"
  exit 0
}

# Stops what this test started, by process id, and keeps the evidence of a failure.
e2e_end() {
  local status=$?
  trap - USR1
  stop_process "$E2E_WATCHDOG_PID"
  stop_game
  local pid
  for pid in "${E2E_OTHER_PIDS[@]}"; do stop_process "$pid"; done
  stop_process "$E2E_XVFB_PID"
  local keep="${E2E_ARTEFACTS:-${TMPDIR:-/tmp}/gridbrawl-e2e-artefacts}/${E2E_NAME:-unnamed}"
  # A passing run leaves no pictures of an earlier failure behind.
  rm -rf "$keep"
  if [ "$E2E_PASSED" != 1 ] && [ -n "$E2E_TMP" ]; then
    mkdir -p "$keep"
    # The raw audio can be megabytes; its tail is all a reader needs.
    [ -f "$E2E_TMP/audio.raw" ] && tail -c 262144 "$E2E_TMP/audio.raw" >"$E2E_TMP/audio-tail.raw"
    find "$E2E_TMP" -maxdepth 1 -type f ! -name audio.raw ! -name xauth ! -name 'server-auth' \
      -exec cp {} "$keep/" \;
    e2e_log "artefacts of the failed run: $keep"
    [ "$status" = 0 ] && status=1
  fi
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  exit "$status"
}

# --- the X server ---------------------------------------------------------------------------------

# Xvfb picks a free display itself (-displayfd), so parallel tests never race for a number.
launch_xvfb() {
  : >"$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset -auth "$E2E_TMP/server-auth" \
    3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 {E2E_LOG_FD}>&- &
  E2E_XVFB_PID=$!
}
# Xvfb has written its display, or has ended without one.
xvfb_started() { [ -s "$E2E_TMP/display" ] || ! process_running "$E2E_XVFB_PID"; }

start_xvfb() {
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The server loads every cookie in its file whatever display it names; clients need the real number.
  xauth -q -f "$E2E_TMP/server-auth" add :0 . "$cookie" 2>/dev/null
  # On a loaded machine Xvfb now and then fails to compile its keymap and ends at once ("Failed to
  # activate virtual core keyboard"); a server that ended as it started is started again.
  local attempt
  for attempt in 1 2 3; do
    launch_xvfb
    wait_for 10 "Xvfb to start" xvfb_started
    process_running "$E2E_XVFB_PID" && break
    e2e_log "Xvfb ended as it started (attempt $attempt): $(tail -n 3 "$E2E_TMP/xvfb.log" | tr '\n' ' ')"
  done
  process_running "$E2E_XVFB_PID" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  DISPLAY=":$(tr -dc 0-9 <"$E2E_TMP/display")"
  export DISPLAY
  export XAUTHORITY="$E2E_TMP/xauth"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" 2>/dev/null
  wait_for 5 "the X server to answer" xdotool getdisplaygeometry
}

# --- the game -------------------------------------------------------------------------------------

E2E_LSAN_SUPPRESSIONS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/lsan.supp

# The sanitizer build checks the game's exit for leaks too, with the system libraries' own leaks
# suppressed. Where a graphics device exists the game probes OpenGL, and the leak checker's
# stop-the-world has crashed on the driver's worker threads at exit: there only memory errors count.
sanitizer_environment() {
  local leaks=1 node
  for node in /dev/dri /dev/nvidiactl /dev/dxg; do
    [ -e "$node" ] && leaks=0
  done
  echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=$leaks"
  echo "LSAN_OPTIONS=suppressions=$E2E_LSAN_SUPPRESSIONS${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# The game's settings folder: the test's own, so the keys of whoever runs the tests never come in.
e2e_config_home() { echo "$E2E_TMP/config"; }
e2e_settings_file() { echo "$E2E_TMP/config/gridbrawl/gridbrawl.ini"; }

# Starts the built lobby (E2E_LOBBY) on a free loopback port, logging to lobby.log, and names it in the
# test's settings file as the games' lobby.
start_lobby() {
  "$E2E_LOBBY" --listen 127.0.0.1:0 2>"$E2E_TMP/lobby.log" {E2E_LOG_FD}>&- &
  E2E_OTHER_PIDS+=("$!")
  wait_for 10 "the lobby to listen" grep -q "listening on" "$E2E_TMP/lobby.log"
  local port
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$E2E_TMP/lobby.log")
  mkdir -p "$(dirname "$(e2e_settings_file)")"
  printf '[online]\nlobby = 127.0.0.1:%s\n' "$port" >"$(e2e_settings_file)"
}

# Starts the game from the assets folder with SDL's disk audio driver, so the test hears what played,
# and the test's own settings and state folders (a game killed mid-match leaves its rejoin ticket
# there, not where the next test's games would find it). Arguments of the form NAME=VALUE are added to the game's environment;
# GAME_ARGS are its options.
launch_game() {
  : >"$E2E_TMP/audio.raw"
  local -a environment
  mapfile -t environment < <(sanitizer_environment)
  env "${environment[@]}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw" \
    XDG_CONFIG_HOME="$(e2e_config_home)" XDG_STATE_HOME="$E2E_TMP/state" "$@" \
    "$E2E_GAME" ${GAME_ARGS[@]+"${GAME_ARGS[@]}"} >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" {E2E_LOG_FD}>&- &
  GAME_PID=$!
}

# Starts the game as launch_game does and waits for its window.
start_game() {
  launch_game "$@"
  GAME_WINDOW=$(wait_for_window '^Gridbrawl$') || fail "the game window did not appear"
  # What a window manager does when a window maps: give it the keyboard.
  xdotool windowfocus --sync "$GAME_WINDOW" || fail "could not focus the game window"
}

game_running() { [ -n "$GAME_PID" ] && process_running "$GAME_PID"; }

# Ends one process this test started: SIGTERM, and SIGKILL when it has not ended 3 s later (the game
# cannot act on SIGTERM while SDL's own box, shown when the dialogs' font is missing, holds it).
stop_process() {
  local pid=$1 waited=0
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  while process_running "$pid" && [ $waited -lt 30 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if process_running "$pid"; then
    e2e_log "process $pid did not end within 3s of SIGTERM; killing it"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
}

# A process that ended but is not yet reaped is a zombie; it no longer runs.
process_running() {
  [ -r "/proc/$1/stat" ] && [ "$(cut -d" " -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]
}

stop_game() {
  stop_process "$GAME_PID"
  GAME_PID=""
}

# Waits for the game to end by itself and checks its exit status.
expect_game_exit() {
  local expected=$1 what=$2 status
  game_ended() { ! game_running; }
  wait_for 10 "the game to end after $what" game_ended
  wait "$GAME_PID"
  status=$?
  GAME_PID=""
  [ "$status" = "$expected" ] || fail "$what: exit status $status, expected $expected"
}

# Prints the id of the first viewable window whose name matches; fails when none shows up in time
# (20 s, or the seconds given second).
wait_for_window() {
  local pattern=$1 deadline=$((SECONDS + ${2:-20})) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    if [ -n "$GAME_PID" ] && ! game_running; then
      e2e_log "the game ended while a window '$pattern' was awaited"
      return 1
    fi
    sleep 0.1
  done
  return 1
}

window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# The id of the top-level window named exactly NAME, found through xwininfo: xdotool's search does not
# see windows without a class, such as SDL's message boxes. Fails when there is none.
named_window() {
  xwininfo -root -children | awk -v name=" \"$1\": " 'index($0, name) { print $1; found = 1; exit } END { exit !found }'
}

# wait_for SECONDS WHAT COMMAND...: polls the command until it succeeds.
wait_for() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out after ${limit}s waiting for $what"
    sleep 0.1
  done
}

# --- input ----------------------------------------------------------------------------------------

# Clicks at a point of the game window's client area.
click_at() { xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click "${3:-1}"; }

hold_keys() { xdotool keydown "$@"; }
release_keys() { xdotool keyup "$@"; }

# Holds the keys for a while; the sleep is the length of the key press, not a wait for the game.
press_keys_for() {
  local seconds=$1
  shift
  xdotool keydown "$@"
  sleep "$seconds"
  xdotool keyup "$@"
}

# drag BUTTON X0 Y0 X1 Y1: press at the first point, move there in steps, release.
drag() {
  local button=$1 x0=$2 y0=$3 x1=$4 y1=$5 step
  xdotool mousemove --window "$GAME_WINDOW" "$x0" "$y0" mousedown "$button"
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$GAME_WINDOW" $((x0 + (x1 - x0) * step / 8)) $((y0 + (y1 - y0) * step / 8))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup "$button"
}

# --- pictures -------------------------------------------------------------------------------------

# shot NAME [WINDOW]: saves the window's picture as NAME.png in the run's folder and prints the path.
shot() {
  local file="$E2E_TMP/$1.png"
  import -silent -window "${2:-$GAME_WINDOW}" "$file" 2>>"$E2E_TMP/import.log" || fail "screenshot $1 failed"
  echo "$file"
}

# Number of pixels of a region (WxH+X+Y) that differ clearly between two pictures.
region_diff() {
  local out
  out=$(compare -metric AE -fuzz 10% "$1[$3]" "$2[$3]" null: 2>&1)
  [[ "$out" =~ ^[0-9]+$ ]] || fail "compare of $1 and $2 failed: $out"
  echo "$out"
}

# The robots' paint: player 1's orange and player 2's blue; nothing else on the field comes close (the
# ball's pale blue lies far from player 2's). PLAYER2_MASK turns player 2's blue white and the rest
# black; ROBOT_MASK does so with both paints, by turning the blue orange first.
PLAYER1_PAINT="rgb(225,145,25)"
PLAYER2_PAINT="rgb(45,165,210)"
ORANGE_MASK=(-fuzz 18% -fill black +opaque "$PLAYER1_PAINT" -fill white +opaque black)
PLAYER2_MASK=(-fuzz 18% -fill black +opaque "$PLAYER2_PAINT" -fill white +opaque black)
ROBOT_MASK=(-fuzz 18% -fill "$PLAYER1_PAINT" -opaque "$PLAYER2_PAINT" "${ORANGE_MASK[@]}")

# Share of a region's pixels in either robot's paint.
robot_paint_share() { convert "$1[$2]" +repage "${ROBOT_MASK[@]}" -format '%[fx:mean]' info:; }
# Share of a region's pixels in player 2's blue alone.
player2_paint_share() { convert "$1[$2]" +repage "${PLAYER2_MASK[@]}" -format '%[fx:mean]' info:; }

# Share of a region's pixels that are the views' dark blue clear colour.
clear_colour_share() { convert "$1[$2]" +repage -fuzz 6% -fill white -opaque "rgb(0,0,25)" -fill black +opaque white -format '%[fx:mean]' info:; }

# The robots' centres in the field view below the player views, as "x1 y1 x2 y2" ordered from left
# to right (the larger blobs of robot paint; closing the mask joins each body into one piece).
FIELD_STRIP=775x410+20+180
robot_centres() {
  convert "$1[$FIELD_STRIP]" +repage "${ROBOT_MASK[@]}" \
    -morphology Close Disk:4 -define connected-components:verbose=true \
    -define connected-components:area-threshold=400 -connected-components 8 null: 2>/dev/null |
    awk '/srgb\(255,255,255\)|gray\(255\)/ { split($3, c, ","); print $4, c[1], c[2] }' |
    sort -rn | head -n2 | sort -k2 -n | awk '{ printf "%s %s ", $2, $3 } END { print "" }'
}

# Brightness (0 to 255) of one pixel.
pixel_luma() { convert "$1[1x1+$2+$3]" -colorspace gray -format '%[fx:int(255*mean+0.5)]' info:; }

# The float comparison bash lacks: is_true "EXPR" with awk syntax.
is_true() { awk "BEGIN { exit !($1) }"; }

# --- sound ----------------------------------------------------------------------------------------

audio_size() { stat -c %s "$E2E_TMP/audio.raw"; }

# Whether the last 32 KiB (about 0.19 s at 44100 Hz, stereo, 16 bits) the game played are silence.
audio_tail_silent() { [ "$(tail -c 32768 "$E2E_TMP/audio.raw" | tr -d '\000' | wc -c)" = 0 ]; }
audio_tail_sounding() { [ "$(tail -c 32768 "$E2E_TMP/audio.raw" | tr -d '\000' | wc -c)" -gt 1000 ]; }

# --- the field view's opening zoom ------------------------------------------------------------------

FIELD_VIEW=775x553+20+39
# Width in pixels of the field picture in a band through the field view's middle, below the player
# views; the field fills the view's width at the end of the zoom and 1/zoom of it on the way.
field_picture_width() {
  local box
  box=$(convert "$1[775x190+20+300]" +repage -fuzz 6% -fill black -opaque "rgb(0,0,25)" \
    -fill white +opaque black -bordercolor black -border 1 -format '%@' info:)
  echo "${box%%x*}"
}

# Waits until the field view stops changing: two pictures in a row differ by no more than the robots'
# blinking lights. Prints the last picture.
wait_field_settled() {
  local limit=$1 tag=$2 previous current n=0 quiet=0 deadline=$((SECONDS + $1))
  previous=$(shot "$tag-settle-$n")
  while [ $SECONDS -lt $deadline ]; do
    n=$((n + 1))
    sleep 0.2
    current=$(shot "$tag-settle-$n")
    # Three still frames in a row: on a loaded machine one pair can be still only because the game
    # did not run between them.
    if [ "$(region_diff "$previous" "$current" "$FIELD_VIEW")" -le "$LIGHTS_NOISE" ]; then
      quiet=$((quiet + 1))
      if [ "$quiet" -ge 3 ]; then
        echo "$current"
        return 0
      fi
    else
      quiet=0
    fi
    previous=$current
  done
  fail "the field view kept changing for ${limit}s ($tag)"
}

# The robots' lights and spinning parts change about a thousand pixels between any two frames.
LIGHTS_NOISE=2500

# Waits for the game to draw a frame after the given picture (the robots' lights change in every
# frame) and prints the new picture.
next_frame() {
  local previous=$1 tag=$2 current deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    current=$(shot "$tag")
    [ "$(region_diff "$previous" "$current" "$FIELD_VIEW")" -gt 0 ] && { echo "$current"; return 0; }
    sleep 0.1
  done
  fail "no new frame for 10s ($tag)"
}

# Whether the whole window stays the same over 0.3 s: the robots' lights change in every frame drawn,
# so only a paused (or stuck) game passes. The later picture is left in FROZEN_PICTURE.
window_frozen() {
  local first
  first=$(shot "$1-a")
  sleep 0.3
  FROZEN_PICTURE=$(shot "$1-b")
  [ "$(region_diff "$first" "$FROZEN_PICTURE" 816x609+0+0)" = 0 ]
}

# Logs a step with the seconds since the test began, so a slow run shows where its time went.
step() { e2e_log "[${SECONDS}s] $*"; }

# Waits until the game has drawn its first frames (the opening zoom has begun) and prints one.
wait_first_frame() {
  local picture deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ]; do
    picture=$(shot first-frame)
    if frame_drawn "$picture"; then
      echo "$picture"
      return 0
    fi
    sleep 0.1
  done
  fail "the field view showed no picture of the field within 20s"
}

# Panel controls, in the panel template's dialog units times 1.5 and 1.625 from the panel's corner
# at 287,13: Restart, Pause and Quit 51 x 20 at y 55, the Sound box at 295,78.
RESTART_BUTTON="347 65"
PAUSE_BUTTON="405 65"
QUIT_BUTTON="464 65"
SOUND_BOX="303 86"
SOUND_BOX_MARK=10x10+298+81  # inside the box, where the check mark goes
PLAYER1_SCORE=24x18+293+141
PLAYER2_SCORE=24x18+493+141

# Whether two lists of robot centres ("x1 y1 x2 y2") agree within 5 pixels (the blinking lights move
# a centre by a pixel or two).
near_places() {
  local -a a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ "${#a[@]}" = 4 ] && [ "${#b[@]}" = 4 ] &&
    is_true "(${a[0]} - ${b[0]})^2 + (${a[1]} - ${b[1]})^2 <= 25 && (${a[2]} - ${b[2]})^2 + (${a[3]} - ${b[3]})^2 <= 25"
}

# Waits until the opening zoom has the field fill the view's width and prints that picture: the
# robots stand at their kick-off places in it, within a pixel of where the view keeps them.
wait_zoom_filled() {
  zoom_done() {
    ZOOM_PICTURE=$(shot zoom-wait)
    frame_drawn "$ZOOM_PICTURE" && [ "$(field_picture_width "$ZOOM_PICTURE")" -ge 770 ]
  }
  wait_for "$1" "the opening zoom to fill the field view" zoom_done
  echo "$ZOOM_PICTURE"
}

# Waits for the opening zoom to end (the field fills the view's width and the picture stops
# changing) and prints the last picture.
wait_opening_zoom() {
  wait_zoom_filled 40 >/dev/null
  wait_field_settled 30 "$1"
}

# Until the first tick draws, the view windows show only the dialog's grey.
frame_drawn() {
  is_true "$(convert "$1[$FIELD_VIEW]" +repage -fuzz 3% -fill white -opaque "rgb(240,240,240)" \
    -fill black +opaque white -format '%[fx:mean]' info:) < 0.2"
}
