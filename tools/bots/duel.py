#!/usr/bin/env python3
"""One run of the computer against a bot through the simulator's standard input.

  duel.py [--where] SIM LEVEL SIDE SEED TICKS BOT [BOT_ARGS...]

The computer at LEVEL plays player SIDE (1 or 2); the bot, started as `BOT OTHER_SIDE BOT_ARGS...`,
plays the other. Prints one JSON line: goals and won matches (the computer's first), and the
computer's touches, longest stall, stalls over 1,200 ticks, own goals and goals conceded. With
--where, a line on standard error for each long stall and own goal says where it happened.
"""
import json
import subprocess
import sys

import stall_count


def main():
    args = sys.argv[1:]
    report = args[:1] == ["--where"] and (lambda line: print(line, file=sys.stderr))
    args = args[1:] if report else args
    if len(args) < 6:
        sys.exit(__doc__)
    sim, level, side, seed, ticks, bot = args[:6]
    side = int(side)
    other = 3 - side
    sim_args = [sim, "--seed", seed, "--ticks", ticks, f"--p{side}", f"computer:{level}", f"--p{other}", "stdin",
                "--trace", "--summary"]
    game = subprocess.Popen(sim_args, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    player = subprocess.Popen([bot, str(other), *args[6:]], stdin=subprocess.PIPE, stdout=game.stdin)
    game.stdin.close()  # the bot holds the simulator's input now
    tally = stall_count.Tally(side, report or None)
    summary = None
    for line in game.stdout:
        if not line.startswith(b'{"tick"'):
            summary = json.loads(line)
            continue
        tally.feed(json.loads(line))
        try:
            player.stdin.write(line)
            player.stdin.flush()
        except BrokenPipeError:
            pass
    try:
        player.stdin.close()
    except BrokenPipeError:
        pass
    status = game.wait()
    player.wait()
    if status != 0 or summary is None:
        sys.exit(f"duel.py: the simulator ended with status {status}: {' '.join(sim_args)}")
    me = side - 1
    result = {"goals": [summary["goals"][me], summary["goals"][1 - me]],
              "wins": [summary["wins"][me], summary["wins"][1 - me]]}
    result.update(tally.result())
    print(json.dumps(result))


if __name__ == "__main__":
    main()
