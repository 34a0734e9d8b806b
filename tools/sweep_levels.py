#!/usr/bin/env python3
"""Plays every level with every hero headless with the bot and prints a table.

Each run uses a fresh data folder, the hero at the level's own number and the
same seed, so a table is repeatable and two tables compare line by line.

  tools/sweep_levels.py                      # all 28 levels, all heroes
  tools/sweep_levels.py --levels 7-11,14     # some levels
  tools/sweep_levels.py --heroes Titan,Vanguard --jobs 8
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HEROES = ["Tempest", "Titan", "Archer", "Blaster", "Vanguard"]


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-")
            levels.extend(range(int(lo), int(hi) + 1))
        elif part:
            levels.append(int(part))
    return levels


def play(exe, level, hero, max_seconds, seed):
    with tempfile.TemporaryDirectory(prefix="gb-sweep-") as folder:
        cmd = [exe, "--headless", "--level", str(level), "--hero", hero, "--hero-level", str(level),
               "--autoplay", "--seed", str(seed), "--max-game-seconds", str(max_seconds), "--summary",
               "--data-dir", os.path.join(folder, "data")]
        proc = subprocess.run(cmd, capture_output=True, text=True)
        lines = [l for l in proc.stdout.splitlines() if l.startswith("{")]
        summary = {}
        if lines:
            try:
                summary = json.loads(lines[-1])
            except json.JSONDecodeError:
                pass
        if not summary:
            summary = {"result": "crash(%d)" % proc.returncode}
        summary["status"] = proc.returncode
        return level, hero, summary


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(here, "..", "build", "gatebreak"))
    ap.add_argument("--levels", default="1-28")
    ap.add_argument("--heroes", default=",".join(HEROES))
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--max-game-seconds", type=float, default=900)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--json", help="also write every summary to this file")
    args = ap.parse_args()

    levels = parse_levels(args.levels)
    heroes = [h for h in args.heroes.split(",") if h]
    jobs = [(l, h) for l in levels for h in heroes]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda j: play(args.exe, j[0], j[1], args.max_game_seconds, args.seed), jobs))

    by_key = {(l, h): s for l, h, s in results}
    # Each cell: result, game time, kills and the hero's hit points left at the end.
    cell_w = 24
    print("level | " + " | ".join(h.ljust(cell_w) for h in heroes) + " | all")
    print("-" * (8 + (cell_w + 3) * len(heroes) + 3))
    won_levels = []
    for l in levels:
        cells = []
        all_won = True
        for h in heroes:
            s = by_key[(l, h)]
            result = s.get("result", "?")
            all_won = all_won and result == "win"
            cells.append(("%s %5.0fs k%-3d hp%3d%%" % (result[:7], s.get("gameSeconds", 0), s.get("kills", 0),
                                                      s.get("hpLeftPercent", 0)))
                         .ljust(cell_w))
        if all_won:
            won_levels.append(l)
        print("%5d | " % l + " | ".join(cells) + " | " + ("yes" if all_won else "no"))
    wins = sum(1 for s in by_key.values() if s.get("result") == "win")
    print("\nwins %d/%d; levels won with every hero: %s" % (wins, len(by_key), ",".join(map(str, won_levels))))
    if args.json:
        with open(args.json, "w") as f:
            json.dump([{"level": l, "hero": h, **s} for l, h, s in results], f, indent=1)
    return 0 if wins == len(by_key) else 1


if __name__ == "__main__":
    sys.exit(main())
