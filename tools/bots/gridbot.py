"""What the bots here share: the line protocol, the field as a player knows it, and human limits.

A bot is a program started as `BOT PLAYER [ARGS...]` (PLAYER 1 or 2). It writes a line of held keys
for the first tick, then reads each tick's trace line and answers with the keys for the next tick.
Nothing here comes from the game's own computer player.
"""
import json
import math
import sys
from collections import deque

TICKS_PER_SECOND = 40
FIELD_X = 43.0            # the field's ends; the goal mouths are at y = 0 +- MOUTH
FIELD_Y = 30.0
MOUTH = 4.5
BODY_OFFSET = (2.5, 4.0)  # the body's centre from the robot's reference point
BALL_SPOT = (0.0, -7.5)

KEYS = {1: {"forward": "W", "backward": "S", "left": "A", "right": "D", "kick": "LCTRL"},
        2: {"forward": "UP", "backward": "DOWN", "left": "LEFT", "right": "RIGHT", "kick": "RCTRL"}}


def wrap(angle):
    return math.atan2(math.sin(angle), math.cos(angle))


class Robot:
    """One robot as a trace line shows it."""

    def __init__(self, traced):
        self.x = traced["x"] + BODY_OFFSET[0]
        self.y = traced["y"] + BODY_OFFSET[1]
        self.heading = traced["angle"] + math.pi / 2
        self.vx, self.vy = traced["vx"], traced["vy"]

    def bearing(self, x, y):
        """How far to turn (left positive) to face x, y."""
        return wrap(math.atan2(y - self.y, x - self.x) - self.heading)

    def distance(self, x, y):
        return math.hypot(x - self.x, y - self.y)


class View:
    """A trace line from one player's side."""

    def __init__(self, tick, player):
        self.tick = tick["tick"]
        self.me = Robot(tick["robots"][player - 1])
        self.other = Robot(tick["robots"][2 - player])
        ball = tick["ball"]
        self.ball = (ball["x"], ball["y"])
        self.ball_velocity = (ball["vx"], ball["vy"])
        self.ball_in_play = ball["visible"] and not tick["paused"]
        # Player 1 scores in the right goal, player 2 in the left.
        self.attack_x = FIELD_X if player == 1 else -FIELD_X
        self.defend_x = -self.attack_x
        self.kick_off = ball["visible"] and self.ball == BALL_SPOT and self.ball_velocity == (0.0, 0.0)


def steer(robot, x, y, keys, tolerance=0.25, drive_within=1.2):
    """Turn towards x, y and drive while roughly facing it."""
    error = robot.bearing(x, y)
    if abs(error) > tolerance:
        keys.add("left" if error > 0 else "right")
    if abs(error) < drive_within:
        keys.add("forward")
    return error


def chase_and_kick(robot, x, y, keys, reach, cone):
    """Drive at the ball at x, y and kick once it is within reach and within cone of straight ahead."""
    steer(robot, x, y, keys)
    if robot.distance(x, y) < reach and abs(robot.bearing(x, y)) < cone:
        keys.add("kick")


class HumanLimits:
    """Sees the match late by its reaction time and changes keys no faster than a hand can."""

    def __init__(self, reaction_ms=200, change_ms=75):
        self.delay = round(reaction_ms * TICKS_PER_SECOND / 1000)
        self.change_ticks = round(change_ms * TICKS_PER_SECOND / 1000)
        self.seen = deque(maxlen=self.delay + 1)
        self.held = frozenset()
        self.since_change = self.change_ticks

    def see(self, line):
        self.seen.append(line)
        return self.seen[0]  # what happened reaction_ms ago (or the first tick, early on)

    def hold(self, wanted):
        self.since_change += 1
        wanted = frozenset(wanted)
        if wanted != self.held and self.since_change >= self.change_ticks:
            self.held = wanted
            self.since_change = 0
        return self.held


def play(decide, limits=None):
    """Runs a bot: decide(view, memory) gives the commands (forward, backward, left, right, kick) wanted."""
    player = int(sys.argv[1])
    names = KEYS[player]
    memory = {}

    def send(commands):
        print(" ".join(names[c] for c in sorted(commands)), flush=True)

    try:
        send(())
        for line in sys.stdin:
            tick = json.loads(line)
            seen = limits.see(tick) if limits else tick
            wanted = decide(View(seen, player), memory)
            send(limits.hold(wanted) if limits else wanted)
    except (BrokenPipeError, KeyboardInterrupt):
        pass  # the match has ended
