#!/usr/bin/env python3
"""Every computer level against every outside opponent, as player 1 and as player 2, over fixed seeds.
Run through tools/computer-gauntlet.sh; prints Markdown tables of goals, wins, stalls and own goals."""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = ("easy", "normal", "hard")
# The short name picks an opponent with --opponents; the long one heads its row.
OPPONENTS = (("idle", "nothing held", ["pattern.py", "idle"]),
             ("spin", "spinning", ["pattern.py", "spin"]),
             ("rush", "restart rush", ["pattern.py", "rush"]),
             ("random", "random keys", ["pattern.py", "random", "7"]),
             ("kick", "kick held", ["pattern.py", "kick"]),
             ("striker", "striker", ["striker.py"]),
             ("keeper", "keeper", ["keeper.py"]),
             ("rusher", "rusher", ["rusher.py"]))


def duel(sim, level, side, seed, ticks, opponent):
    script, *args = opponent
    command = [sys.executable, os.path.join(HERE, "duel.py"), sim, level, str(side), str(seed), str(ticks),
               os.path.join(HERE, script), *args]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"gauntlet: {' '.join(command)} failed: {done.stderr.strip()}")
    return json.loads(done.stdout)


def add(total, run):
    for key in ("goals", "wins"):
        total[key] = [a + b for a, b in zip(total.get(key, [0, 0]), run[key])]
    for key in ("touches", "stallsOver1200", "ownGoals", "conceded"):
        total[key] = total.get(key, 0) + run[key]
    total["longestStall"] = max(total.get("longestStall", 0), run["longestStall"])


def score_cell(t):
    return f"{t['goals'][0]} : {t['goals'][1]}, wins {t['wins'][0]} : {t['wins'][1]}"


def stall_cell(t):
    return f"{t['longestStall']} ({t['stallsOver1200']}), own goals {t['ownGoals']} of {t['conceded']}"


def table(heading, levels, rows, cell):
    print(f"| {heading} | " + " | ".join(levels) + " |")
    print("|---" * (len(levels) + 1) + "|")
    for name, by_level in rows:
        print(f"| {name} | " + " | ".join(cell(by_level[level]) for level in levels) + " |")
    print()


def chosen(parser, given, known, what):
    """The names picked from a comma-separated list, in the known order; all of them without a list."""
    if given is None:
        return list(known)
    picked = given.split(",")
    unknown = [name for name in picked if name not in known]
    if unknown:
        parser.error(f"unknown {what} {', '.join(unknown)} (want {', '.join(known)})")
    return [name for name in known if name in picked]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sim", default=os.path.join(HERE, "..", "..", "build", "gridbrawl-sim"))
    parser.add_argument("--seeds", type=int, default=8, help="seeds 1 to N for every pairing (default 8)")
    parser.add_argument("--ticks", type=int, default=100000, help="ticks a run (default 100,000)")
    parser.add_argument("--jobs", type=int, default=4, help="runs at once (default 4)")
    parser.add_argument("--levels", help="only these levels, comma-separated (default all)")
    parser.add_argument("--opponents", help="only these opponents by short name, comma-separated (default all)")
    options = parser.parse_args()
    levels = chosen(parser, options.levels, LEVELS, "level")
    keys = chosen(parser, options.opponents, [key for key, _, _ in OPPONENTS], "opponent")
    opponents = [(name, opponent) for key, name, opponent in OPPONENTS if key in keys]
    if not os.access(options.sim, os.X_OK):
        sys.exit(f"gauntlet: no simulator at {options.sim} (build it with tools/build.sh)")
    pairings = [(level, side, name, opponent) for level in levels for side in (1, 2) for name, opponent in opponents]
    with ThreadPoolExecutor(options.jobs) as pool:
        runs = {(level, side, name): [pool.submit(duel, options.sim, level, side, seed, options.ticks, opponent)
                                      for seed in range(1, options.seeds + 1)]
                for level, side, name, opponent in pairings}
        totals = {}
        for key, futures in runs.items():
            total = totals.setdefault(key, {})
            for future in futures:
                add(total, future.result())
    both = {}
    for (level, side, name), total in totals.items():
        add(both.setdefault((level, name), {}), total)
        add(both.setdefault((level, "all"), {}), total)
    names = [name for name, _ in opponents]
    print(f"{options.seeds} seeds x {options.ticks} ticks for every pairing and side.\n")
    print("Goals, the computer's first, and matches won:\n")
    for side in (1, 2):
        table(f"opponent \\ computer as player {side}", levels,
              [(name, {level: totals[(level, side, name)] for level in levels}) for name in names], score_cell)
    print("The computer's longest stall in ticks (stalls over 1,200 ticks), and its own goals of the goals it"
          " conceded, either side:\n")
    table("opponent \\ computer", levels,
          [(name, {level: both[(level, name)] for level in levels}) for name in names + ["all"]], stall_cell)


if __name__ == "__main__":
    main()
