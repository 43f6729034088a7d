#!/usr/bin/env python3
"""A striker: gets behind the ball on the line from the other goal and drives it in, kicking when
lined up. Reacts 200 ms late and changes keys no faster than every 75 ms. `striker.py PLAYER`."""
import math

import gridbot

BEHIND = 5.0      # how far behind the ball it lines up
KICK_REACH = 6.5  # from the body's centre
MARGIN = 4.0      # keeps the lining-up point off the walls


def clamp(value, limit):
    return max(-limit, min(limit, value))


def decide(view, memory):
    keys = set()
    if not view.ball_in_play:
        return keys
    me = view.me
    bx, by = view.ball
    gx, gy = view.attack_x, 0.0
    to_goal = math.atan2(gy - by, gx - bx)
    behind = (clamp(bx - BEHIND * math.cos(to_goal), gridbot.FIELD_X - MARGIN),
              clamp(by - BEHIND * math.sin(to_goal), gridbot.FIELD_Y - MARGIN))
    lined_up = abs(gridbot.wrap(to_goal - me.heading)) < 0.7 and abs(me.bearing(bx, by)) < 0.5
    if lined_up or me.distance(*behind) < 2.0:
        gridbot.steer(me, bx, by, keys)
        if lined_up and me.distance(bx, by) < KICK_REACH:
            keys.add("kick")
    else:
        gridbot.steer(me, *behind, keys)
    return keys


if __name__ == "__main__":
    gridbot.play(decide, gridbot.HumanLimits())
