#!/usr/bin/env python3
"""Scripted key patterns: `pattern.py PLAYER NAME [SEED]`.

  idle      nothing held
  spin      turn left, for ever
  rush      forward for 3.5 s after each restart, nothing else
  random    a new random set of keys every 4 to 15 ticks (SEED, default 1)
  kick      kick held, for ever
"""
import random
import sys

import gridbot

RUSH_TICKS = round(3.5 * gridbot.TICKS_PER_SECOND)
COMMANDS = ("forward", "backward", "left", "right", "kick")


def idle(view, memory):
    return ()


def spin(view, memory):
    return ("left",)


def kick(view, memory):
    return ("kick",)


def rush(view, memory):
    # Every kick-off, the match's first tick included, starts the run again.
    if view.kick_off and not memory.get("at_kick_off"):
        memory["until"] = view.tick + RUSH_TICKS
    memory["at_kick_off"] = view.kick_off
    return ("forward",) if view.tick < memory.get("until", RUSH_TICKS) else ()


def random_keys(seed):
    chooser = random.Random(seed)
    state = {"left": 0, "keys": ()}

    def decide(view, memory):
        if state["left"] <= 0:
            state["keys"] = tuple(c for c in COMMANDS if chooser.random() < 0.5)
            state["left"] = chooser.randint(4, 15)
        state["left"] -= 1
        return state["keys"]

    return decide


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    name = sys.argv[2]
    patterns = {"idle": idle, "spin": spin, "rush": rush, "kick": kick,
                "random": random_keys(int(sys.argv[3]) if len(sys.argv) > 3 else 1)}
    if name not in patterns:
        sys.exit(f"unknown pattern '{name}'\n" + __doc__)
    gridbot.play(patterns[name])


if __name__ == "__main__":
    main()
