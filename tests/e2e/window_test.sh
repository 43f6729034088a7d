#!/usr/bin/env bash
# The game window under a real X server: its layout, the field view's opening zoom, both players'
# keys, and the mouse zoom of the player views.
source "$(dirname "$0")/lib.sh"
e2e_begin window

start_xvfb
start_game

geometry=$(xdotool getwindowgeometry "$GAME_WINDOW" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 816x609 ] || fail "window is $geometry, expected 816x609"

step "opening zoom"
# The opening zoom: the field starts as a small picture in a dark view and grows until it fills it.
early=$(wait_first_frame)
early_dark=$(clear_colour_share "$early" "$FIELD_VIEW")
is_true "$early_dark > 0.6" || fail "the first picture of the field view is not mostly the dark clear colour ($early_dark)"
early_width=$(field_picture_width "$early")
grown() { [ "$(field_picture_width "$(shot zoom-growing)")" -gt $((early_width + 20)) ]; }
wait_for 20 "the field picture to grow" grown
settled=$(wait_opening_zoom zoom)
settled_dark=$(clear_colour_share "$settled" "$FIELD_VIEW")
is_true "$settled_dark < 0.3" || fail "after the zoom the field view is still mostly dark ($settled_dark)"
[ "$(field_picture_width "$settled")" -ge 770 ] || fail "after the zoom the field does not fill the view's width"

step "layout"
# Layout: each view's edge and the panel's static edge where the templates put them (dialog units
# times 1.5 and 1.625). Probes: a shadow pixel on the outer left or top line, the background just
# outside it, and a highlight pixel on the outer right or bottom line; the cameras' edges are in
# their players' colours instead, all round.
bg=$(pixel_luma "$settled" 2 2)
probe() {
  local what=$1 x=$2 y=$3 kind=$4 luma
  luma=$(pixel_luma "$settled" "$x" "$y")
  case $kind in
    shadow) [ "$luma" -le $((bg - 40)) ] ;;
    background) [ "$luma" -ge $((bg - 6)) ] && [ "$luma" -le $((bg + 6)) ] ;;
    highlight) [ "$luma" -ge 250 ] ;;
    # a camera's edge in its player's colour: 242,157,31 and 40,140,240
    paint1) [ "$luma" -ge 163 ] && [ "$luma" -le 175 ] ;;
    paint2) [ "$luma" -ge 115 ] && [ "$luma" -le 127 ] ;;
  esac || fail "layout: $what at $x,$y has brightness $luma, expected $kind (background $bg)"
}
# name                    x    y   kind           (outer rectangles: field 18,37 779x557;
probe "field left"        18  315 shadow           # player 1 9,13 195x163; player 2 614,13 195x163;
probe "left of field"     17  315 background       # panel 287,13 240x154)
probe "field top"         250  37 shadow
probe "above field"       250  36 background
probe "field right"       796 315 highlight
probe "right of field"    797 315 background
probe "field bottom"      400 593 highlight
probe "below field"       400 594 background
probe "player 1 left"     9    25 paint1
probe "left of player 1"  8    25 background
probe "player 1 top"      100  13 paint1
probe "above player 1"    100  12 background
probe "player 1 right"    203  25 paint1
probe "player 1 bottom"   100 175 paint1
probe "player 2 left"     614  25 paint2
probe "left of player 2"  613  25 background
probe "player 2 top"      700  13 paint2
probe "player 2 right"    808  25 paint2
probe "right of player 2" 809  25 background
probe "player 2 bottom"   700 175 paint2
probe "panel left"        287  30 shadow
probe "left of panel"     286  30 background
probe "panel top"         450  13 shadow
probe "above panel"       450  12 background
probe "panel right"       526  30 highlight
probe "right of panel"    527  30 background
probe "panel bottom"      450 166 highlight

step "keys"
# Keys. Holding a player's key must move that player's robot and leave the other where it is. The
# keys are held until the robot has moved, so a slow machine only makes the test slower.
read -r -a robots <<<"$(robot_centres "$settled")"
[ "${#robots[@]}" = 4 ] || fail "could not find both robots in the field view"
rest=$settled

# Share of robot paint in a 70 x 50 box around a centre that robot_centres reported.
robot_box_share() {
  local x y
  x=$(printf '%.0f' "$2")
  y=$(printf '%.0f' "$3")
  x=$((x < 35 ? 0 : x - 35))
  y=$((y < 25 ? 0 : y - 25))
  robot_paint_share "$1" "70x50+$((20 + x))+$((180 + y))"
}

# drive MOVES KEY...: MOVES says which robots the keys must move and which way, e.g. "1<" (player
# 1's robot to the left) or "2<1~" (player 2's to the left; player 1's may still be rolling). The keys are held until those robots have left their places
# (not for a fixed time, so a slow machine only makes the test slower); then each must have gone its
# way and a robot not named must not have moved. Sets the robots' new centres.
drive() {
  local moves=$1 moved="" picture robot k
  shift
  local -a start=() now=()
  for robot in 1 2; do
    k=$(((robot - 1) * 2))
    start[robot]=$(robot_box_share "$rest" "${robots[k]}" "${robots[k + 1]}")
  done
  hold_keys "$@"
  local deadline=$((SECONDS + 20))
  while [ -z "$moved" ] && [ $SECONDS -lt $deadline ]; do
    picture=$(shot "driving")
    moved=1
    for robot in 1 2; do
      k=$(((robot - 1) * 2))
      [[ "$moves" == *${robot}[\<\>]* ]] || continue
      is_true "$(robot_box_share "$picture" "${robots[k]}" "${robots[k + 1]}") < 0.7 * ${start[robot]}" || moved=""
    done
  done
  release_keys "$@"
  [ -n "$moved" ] || fail "holding $* did not move the robots $moves"
  picture=$(shot "driven-${*// /-}")
  read -r -a now <<<"$(robot_centres "$picture")"
  [ "${#now[@]}" = 4 ] || fail "lost sight of a robot after $*"
  for robot in 1 2; do
    k=$(((robot - 1) * 2))
    case $moves in
      *$robot\>*) is_true "${now[k]} > ${robots[k]} + 4" ;;
      *$robot\<*) is_true "${now[k]} < ${robots[k]} - 4" ;;
      *$robot~*) true ;;
      *) is_true "(${now[k]} - ${robots[k]})^2 + (${now[k + 1]} - ${robots[k + 1]})^2 <= 25" ;;
    esac || fail "$*: player $robot's robot went from ${robots[k]},${robots[k + 1]} to ${now[k]},${now[k + 1]} (expected moves: $moves)"
  done
  robots=("${now[@]}")
}

# Lets the field come to rest and takes the robots' places from it.
come_to_rest() {
  rest=$(wait_field_settled 30 "$1")
  read -r -a robots <<<"$(robot_centres "$rest")"
  [ "${#robots[@]}" = 4 ] || fail "lost sight of a robot after $1"
}

# Each backs into its own wall first, away from the ball, so the robots cannot meet.
drive "1<" s
come_to_rest after-s
drive "2>" Down
come_to_rest after-down

step "mouse"
# Mouse zoom. A left drag 80 pixels to the left in a player view shows 1.8 times as much field, so
# its robot covers about a third of the pixels it did.
PLAYER1_VIEW=191x159+11+15
PLAYER2_VIEW=191x159+616+15
p1_before=$(robot_paint_share "$rest" "$PLAYER1_VIEW")
drag 1 106 94 26 94
zoomed_out() { zoomed=$(shot after-player-drag); is_true "$(robot_paint_share "$zoomed" "$PLAYER1_VIEW") < 0.6 * $p1_before"; }
wait_for 10 "a left drag to zoom the player 1 view out (robot share $p1_before)" zoomed_out

# drag_leaves_scale WHAT REGION BUTTON X0 Y0 X1 Y1: after the drag the robots cover the same share of
# the region (within 12 %), so the view kept its scale. Sets "dragged" to the picture after it.
drag_leaves_scale() {
  local what=$1 region=$2 before after
  shift 2
  before=$(robot_paint_share "$rest" "$region")
  drag "$@"
  dragged=$(next_frame "$(shot "$what-done")" "after-$what")
  rest=$dragged
  after=$(robot_paint_share "$dragged" "$region")
  is_true "$after > 0.88 * $before && $after < 1.12 * $before" ||
    fail "a $what changed the scale of its view (robot share $before -> $after)"
}
# Dragging with the right button held zooms nothing: its release opens the window's menu, as a
# right click anywhere does, and Esc closes the menu. The field view ignores drags.
p2_before=$(robot_paint_share "$rest" "$PLAYER2_VIEW")
drag 3 711 94 631 94
MENU_AT_RELEASE=120x40+633+96
menu_open() { [ "$(region_diff "$rest" "$(shot right-drag-menu)" "$MENU_AT_RELEASE")" -gt 200 ]; }
wait_for 10 "the right drag's release to open the menu" menu_open
# Closed once most of the menu's pixels are gone: the robot's lights blink in that corner of the view,
# so the picture before the drag is no fixed measure.
menu_shown=$(shot right-drag-menu-shown)
xdotool key Escape
menu_closed() { [ "$(region_diff "$menu_shown" "$(shot right-drag-closed)" "$MENU_AT_RELEASE")" -gt 1500 ]; }
wait_for 10 "Esc to close the menu" menu_closed
rest=$(next_frame "$(shot right-drag-done)" after-right-drag)
p2_after=$(robot_paint_share "$rest" "$PLAYER2_VIEW")
is_true "$p2_after > 0.88 * $p2_before && $p2_after < 1.12 * $p2_before" ||
  fail "a right drag changed the scale of its view (robot share $p2_before -> $p2_after)"
drag_leaves_scale field-drag "$FIELD_STRIP" 1 400 450 320 450
near_places "${robots[*]}" "$(robot_centres "$dragged")" ||
  fail "a drag in the field view moved the robots (${robots[*]} -> $(robot_centres "$dragged"))"

step "forward keys"
# Last, forwards: player 1 first while player 2 stands at its wall, then player 2 while player 1
# may still be rolling.
drive "1>" w
drive "2<1~" Up

e2e_pass
