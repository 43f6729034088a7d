#!/usr/bin/env python3
"""The smallest useful bot: drive at the ball and kick when it is close.

Started as `example_bot.py PLAYER` (1 or 2). It writes one line of held keys for the first tick, then
reads each tick's trace line and answers with the keys for the next tick, until its input ends.
"""
import json
import math
import sys

player = int(sys.argv[1]) if len(sys.argv) > 1 else 2
FORWARD, LEFT, RIGHT, KICK = ("W", "A", "D", "LCTRL") if player == 1 else ("UP", "LEFT", "RIGHT", "RCTRL")


def keys_for(tick):
    me, ball = tick["robots"][player - 1], tick["ball"]
    # The body's centre is 2.5 across and 4 up from the robot's reference point; it faces +y turned by angle.
    dx, dy = ball["x"] - (me["x"] + 2.5), ball["y"] - (me["y"] + 4.0)
    turn = math.atan2(dy, dx) - (me["angle"] + math.pi / 2)
    error = math.atan2(math.sin(turn), math.cos(turn))
    keys = [FORWARD] if abs(error) < 1.2 else []
    if abs(error) > 0.2:
        keys.append(LEFT if error > 0 else RIGHT)
    if math.hypot(dx, dy) < 6 and abs(error) < 0.5:
        keys.append(KICK)
    return " ".join(keys)


try:
    print(FORWARD, flush=True)
    for line in sys.stdin:
        print(keys_for(json.loads(line)), flush=True)
except BrokenPipeError:
    pass  # the match has ended
