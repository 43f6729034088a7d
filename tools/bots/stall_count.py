#!/usr/bin/env python3
"""Counts, from a trace, how one player uses the ball: its touches, its stalls and its own goals.

A stall is a stretch of ticks with the ball in play (shown, the match not paused) in which that
player's robot does not touch the ball; a goal or a pause ends it. A touch is a tick whose sounds
hold the ball's hit, given to the robot that was nearer the ball as the tick began. An own goal is
a goal the player concedes whose last touch was its own.

  stall_count.py PLAYER [TRACE]          # TRACE or standard input; prints one JSON line
  stall_count.py --where PLAYER [TRACE]  # and, first, a line for each long stall (as it passes
                                         # 1,200 ticks) and each own goal (as its last touch began):
                                         # the tick, the ball and both robots' centres
"""
import json
import math
import sys

LONG_STALL = 1200   # 30 s
BODY_HALF_WIDTH = 2.814
BODY_BACK = 3.0
KICKER_FRONT = 4.1  # the kicker's front edge from the body's centre, when it is in
TOUCH_REACH = 0.75  # a hit ball lies this close to the robot that hit it


def gap(robot, ball):
    """How far the ball's rim lies outside the robot's outline (body and kicker)."""
    cx, cy = robot["x"] + 2.5, robot["y"] + 4.0
    c, s = math.cos(robot["angle"]), math.sin(robot["angle"])
    dx, dy = ball["x"] - cx, ball["y"] - cy
    across, along = c * dx + s * dy, c * dy - s * dx
    out_x = max(abs(across) - BODY_HALF_WIDTH, 0.0)
    front = KICKER_FRONT + max(robot["kickerY"], 0.0)
    out_y = max(along - front, -BODY_BACK - along, 0.0)
    return math.hypot(out_x, out_y) - ball["r"]


def centre(robot):
    return round(robot["x"] + 2.5, 1), round(robot["y"] + 4.0, 1)


def where(kind, tick):
    """One line on where the ball and the robots stood at this tick."""
    ball = tick["ball"]
    robots = [centre(robot) for robot in tick["robots"]]
    return f"{kind} at tick {tick['tick']}: ball {round(ball['x'], 1)}, {round(ball['y'], 1)}; robots {robots}"


class Tally:
    def __init__(self, player, report=None):
        self.me = player - 1
        self.report = report  # called with a line for each long stall and own goal, if given
        self.stretch = 0
        self.longest = 0
        self.long_stalls = 0
        self.touches = 0
        self.own_goals = 0
        self.conceded = 0
        self.last_toucher = None
        self.last_touch = None  # the tick before the last touch, where it was made from
        self.before = None

    def _end_stretch(self):
        self.long_stalls += self.stretch > LONG_STALL
        self.stretch = 0

    def feed(self, tick):
        before = self.before or tick
        if "good" in tick["sounds"]:
            gaps = [gap(before["robots"][i], before["ball"]) for i in (0, 1)]
            nearer = 0 if gaps[0] <= gaps[1] else 1
            if gaps[nearer] < TOUCH_REACH:
                self.last_toucher = nearer
                self.last_touch = before
        touched = "good" in tick["sounds"] and self.last_toucher == self.me
        self.touches += touched
        other = 1 - self.me
        if tick["score"][other] > before["score"][other]:
            self.conceded += 1
            self.own_goals += self.last_toucher == self.me
            if self.report and self.last_toucher == self.me:
                self.report(where(f"own goal at tick {tick['tick']}, the last touch", self.last_touch))
        if tick["score"] != before["score"]:
            self.last_toucher = None
        in_play = tick["ball"]["visible"] and not tick["paused"]
        if touched or not in_play:
            self._end_stretch()
        else:
            self.stretch += 1
            self.longest = max(self.longest, self.stretch)
            if self.report and self.stretch == LONG_STALL + 1:
                self.report(where("long stall", tick))
        self.before = tick

    def result(self):
        long_stalls = self.long_stalls + (self.stretch > LONG_STALL)
        return {"touches": self.touches, "longestStall": self.longest, "stallsOver1200": long_stalls,
                "ownGoals": self.own_goals, "conceded": self.conceded}


def main():
    args = sys.argv[1:]
    report = args[:1] == ["--where"] and print
    args = args[1:] if report else args
    if len(args) not in (1, 2) or args[0] not in ("1", "2"):
        sys.exit(__doc__)
    tally = Tally(int(args[0]), report)
    with (open(args[1]) if len(args) == 2 else sys.stdin) as trace:
        for line in trace:
            if line.startswith('{"tick"'):
                tally.feed(json.loads(line))
    print(json.dumps(tally.result()))


if __name__ == "__main__":
    main()
