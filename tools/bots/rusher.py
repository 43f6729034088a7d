#!/usr/bin/env python3
"""A rusher: drives straight at the ball wherever it is and kicks when it faces it close by.
Reacts 200 ms late and changes keys no faster than every 75 ms. `rusher.py PLAYER`."""
import gridbot

KICK_REACH = 7.0


def decide(view, memory):
    keys = set()
    if not view.ball_in_play:
        return keys
    me = view.me
    bx, by = view.ball
    gridbot.chase_and_kick(me, bx, by, keys, KICK_REACH, 0.5)
    return keys


if __name__ == "__main__":
    gridbot.play(decide, gridbot.HumanLimits())
