#!/usr/bin/env python3
"""A keeper: waits in front of its own goal between the ball and the goal's middle, facing the ball,
and clears the ball when it comes near. Reacts 200 ms late and changes keys no faster than every
75 ms. `keeper.py PLAYER`."""
import gridbot

GUARD_DEPTH = 9.0   # in front of its goal line
CLEAR_ZONE = 18.0   # the ball this near its goal is cleared
KICK_REACH = 6.5


def decide(view, memory):
    keys = set()
    if not view.ball_in_play:
        return keys
    me = view.me
    bx, by = view.ball
    inward = 1.0 if view.defend_x < 0 else -1.0
    guard = (view.defend_x + inward * GUARD_DEPTH, max(-gridbot.MOUTH, min(gridbot.MOUTH, by * 0.4)))
    if abs(bx - view.defend_x) < CLEAR_ZONE:
        gridbot.chase_and_kick(me, bx, by, keys, KICK_REACH, 0.6)
    elif me.distance(*guard) > 2.5:
        gridbot.steer(me, *guard, keys)
    else:
        gridbot.steer(me, bx, by, keys, drive_within=0.0)  # only turn to face the ball
    return keys


if __name__ == "__main__":
    gridbot.play(decide, gridbot.HumanLimits())
