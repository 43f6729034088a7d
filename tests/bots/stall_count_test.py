#!/usr/bin/env python3
"""stall_count.py on hand-made traces: who touched the ball, where a stall ends, what an own goal is."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "bots"))
import stall_count  # noqa: E402


def robot(x, y, angle=0.0):
    return {"x": x - 2.5, "y": y - 4.0, "angle": angle, "kickerY": 0.0}


def tick(n, ball=(0.0, 0.0), robots=((-20.0, 0.0), (20.0, 0.0)), sounds=(), score=(0, 0), visible=True,
         paused=False):
    return {"tick": n, "paused": paused, "score": list(score), "sounds": list(sounds),
            "ball": {"x": ball[0], "y": ball[1], "r": 1.0, "visible": visible},
            "robots": [robot(*robots[0]), robot(*robots[1])]}


def run(player, ticks):
    tally = stall_count.Tally(player)
    for t in ticks:
        tally.feed(t)
    return tally.result()


class StallCountTest(unittest.TestCase):
    def test_a_hit_counts_for_the_robot_the_ball_lay_against_as_the_tick_began(self):
        # Robot 1's body spans x -22.8 to -17.2: a ball at -16 touches it; robot 2 is far away.
        ticks = [tick(0, ball=(-16.0, 0.0)), tick(1, ball=(-15.0, 0.0), sounds=["good"])]
        self.assertEqual(run(1, ticks)["touches"], 1)
        self.assertEqual(run(2, ticks)["touches"], 0)
        # A hit with neither robot near (the ball off a bomber's splat, say) is nobody's.
        far = [tick(0, ball=(0.0, 20.0)), tick(1, ball=(0.0, 20.0), sounds=["good"])]
        self.assertEqual(run(1, far)["touches"] + run(2, far)["touches"], 0)

    def test_a_stall_runs_until_a_touch_a_goal_or_a_pause_and_long_ones_are_counted_once(self):
        ticks = [tick(n) for n in range(1500)]
        ticks.append(tick(1500, ball=(-16.0, 0.0)))
        ticks.append(tick(1501, ball=(-15.0, 0.0), sounds=["good"]))
        ticks += [tick(n) for n in range(1502, 1602)]
        ticks.append(tick(1602, visible=False))
        ticks += [tick(n) for n in range(1603, 1653)]
        ticks.append(tick(1653, paused=True))
        self.assertEqual(run(1, ticks)["longestStall"], 1501)
        self.assertEqual(run(1, ticks)["stallsOver1200"], 1)
        # Robot 2 never touched the ball: its stalls are cut only by the goal and the pause.
        self.assertEqual(run(2, ticks)["longestStall"], 1602)
        self.assertEqual(run(2, ticks)["stallsOver1200"], 1)
        # A stall still running at the end counts.
        self.assertEqual(run(1, [tick(n) for n in range(1300)])["stallsOver1200"], 1)

    def test_an_own_goal_is_a_goal_conceded_after_the_players_own_last_touch(self):
        ticks = [tick(0, ball=(-16.0, 0.0)), tick(1, ball=(-15.0, 0.0), sounds=["good"]),
                 tick(2, score=(0, 1), visible=False),      # player 2 scores off player 1's touch
                 tick(3, ball=(16.0, 0.0)), tick(4, ball=(15.0, 0.0), sounds=["good"]),
                 tick(5, score=(0, 2), visible=False),      # and again off its own
                 tick(6), tick(7, score=(0, 3), visible=False)]  # and with nobody's touch since
        self.assertEqual(run(1, ticks)["conceded"], 3)
        self.assertEqual(run(1, ticks)["ownGoals"], 1)
        self.assertEqual(run(2, ticks)["conceded"], 0)


if __name__ == "__main__":
    unittest.main()
