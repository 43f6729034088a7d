#!/usr/bin/env bash
# The computer opponent on the real game: with --computer normal and no key held, player 2's robot
# leaves its kick-off spot and closes in on the ball.
source "$(dirname "$0")/lib.sh"
e2e_begin computer

# The ball is the one blue disc on the field below the player views; the robots' blue lights are
# a few pixels each. Prints its centre in the strip's coordinates, as robot_centres does the robots'.
ball_centre() {
  convert "$1[$FIELD_STRIP]" +repage -fuzz 25% -fill white -opaque "rgb(70,110,240)" +fuzz -fill black \
    +opaque white -define connected-components:verbose=true -define connected-components:area-threshold=80 \
    -connected-components 8 null: 2>/dev/null |
    awk '/srgb\(255,255,255\)|gray\(255\)/ { split($3, c, ","); print $4, c[1], c[2] }' |
    sort -rn | head -n1 | awk '{ print $2, $3 }'
}
distance() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { printf "%.1f", sqrt((a - c)^2 + (b - d)^2) }'; }

start_xvfb

step "the kick-off without the computer"
start_game
kickoff=$(wait_opening_zoom kickoff)
read -r r1x r1y r2x r2y <<<"$(robot_centres "$kickoff")"
read -r bx by <<<"$(ball_centre "$kickoff")"
[ -n "${r2y:-}" ] && [ -n "${by:-}" ] || fail "no robots or ball found at the kick-off"
start_distance=$(distance "$r2x" "$r2y" "$bx" "$by")
step "kick-off: robots at $r1x,$r1y and $r2x,$r2y, the ball at $bx,$by, $start_distance pixels from robot 2"
stop_game

step "the computer drives player 2"
GAME_ARGS=(--computer normal)
start_game
zoom_over() { [ "$(field_picture_width "$(shot zoom)")" -ge 770 ]; }
wait_for 40 "the opening zoom to end" zoom_over
# Player 2's robot is the one away from player 1's spot; it must have left its own and be nearer
# the ball than it started, all without a key held.
closed_in() {
  local picture x1 y1 x2 y2 ball_x ball_y
  picture=$(shot computer)
  read -r x1 y1 x2 y2 <<<"$(robot_centres "$picture")"
  read -r ball_x ball_y <<<"$(ball_centre "$picture")"
  [ -n "${y2:-}" ] && [ -n "${ball_y:-}" ] || return 1
  if is_true "$(distance "$x1" "$y1" "$r1x" "$r1y") > $(distance "$x2" "$y2" "$r1x" "$r1y")"; then
    x2=$x1 y2=$y1
  fi
  local moved near
  moved=$(distance "$x2" "$y2" "$r2x" "$r2y")
  near=$(distance "$x2" "$y2" "$ball_x" "$ball_y")
  e2e_log "robot 2 at $x2,$y2: $moved pixels from its spot, $near from the ball at $ball_x,$ball_y"
  is_true "$moved >= 20 && $near <= $start_distance - 15"
}
wait_for 15 "player 2's robot to close in on the ball with no key held" closed_in

e2e_pass
