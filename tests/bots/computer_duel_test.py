#!/usr/bin/env python3
"""The computer against outside opponents through the bot interface, in short runs: the restart rush
(forward for 3.5 s after every restart), which once beat hard by 17 goals to 1, and a robot that
holds nothing, beside which the computer once left the ball alone for minutes. And the gauntlet's
choice of levels and opponents.  computer_duel_test.py SIM"""
import json
import os
import subprocess
import sys
import unittest

BOTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "bots")
SIM = None
TICKS = 6000  # 2.5 minutes of play: a few restarts and goals


def duel(level, side, seed, *bot):
    command = [sys.executable, os.path.join(BOTS, "duel.py"), SIM, level, str(side), str(seed), str(TICKS),
               os.path.join(BOTS, bot[0]), *bot[1:]]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed: {done.stderr}")
    return json.loads(done.stdout)


class ComputerDuelTest(unittest.TestCase):
    def test_the_restart_rush_loses_to_normal_and_hard_by_three_goals_to_one_or_more(self):
        for level in ("normal", "hard"):
            for side in (1, 2):
                for seed in (1, 2):
                    with self.subTest(level=level, side=side, seed=seed):
                        run = duel(level, side, seed, "pattern.py", "rush")
                        ours, theirs = run["goals"]
                        self.assertGreaterEqual(ours, 5, run)
                        self.assertGreaterEqual(ours, 3 * theirs, run)

    def test_beside_a_robot_that_holds_nothing_normal_and_hard_never_stall_and_score(self):
        for level in ("normal", "hard"):
            for side in (1, 2):
                with self.subTest(level=level, side=side):
                    run = duel(level, side, 1, "pattern.py", "idle")
                    self.assertEqual(run["stallsOver1200"], 0, run)
                    self.assertGreaterEqual(run["goals"][0], 5, run)
                    self.assertEqual(run["goals"][1], 0, run)

    def test_the_gauntlet_plays_only_the_levels_and_opponents_asked_for(self):
        command = [sys.executable, os.path.join(BOTS, "gauntlet.py"), "--sim", SIM, "--seeds", "1", "--ticks", "200",
                   "--levels", "hard,easy", "--opponents", "rush,idle"]
        done = subprocess.run(command, capture_output=True, text=True, timeout=120, check=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("| opponent \\ computer as player 1 | easy | hard |", done.stdout)
        rows = [line.split(" | ")[0] for line in done.stdout.splitlines() if line.startswith("| ")]
        self.assertEqual(rows.count("| nothing held"), 3)
        self.assertEqual(rows.count("| restart rush"), 3)
        self.assertEqual(rows.count("| striker"), 0)
        wrong = subprocess.run(command[:-1] + ["rush,dancer"], capture_output=True, text=True, timeout=60, check=False)
        self.assertEqual(wrong.returncode, 2)
        self.assertIn("unknown opponent dancer", wrong.stderr)


if __name__ == "__main__":
    SIM = sys.argv.pop(1)
    unittest.main()
