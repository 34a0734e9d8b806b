#!/usr/bin/env python3
"""Plays the game from a fresh save as a patient player would, with the bot.

Each play is the highest open level (from the saved stage progress), played
headless by the bot with the owned hero; a lost level is played again. After
every play the game's own campaign step (gatebreak --campaign-step) wears the
hero's best items, sells the spare ones and spends the coins on upgrades; its
policy is written at the top of src/app/CampaignStep.h. One table row per
play, then the totals.

  tools/campaign.py                         # all 28 levels
  tools/campaign.py --levels 7              # the first stage
  tools/campaign.py --max-plays 150 --max-tries 8 --check

With --check the exit status is 1 when the campaign did not reach the last
level asked within --max-plays plays, or a level took more than --max-tries
tries in a row.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

LEVELS_PER_STAGE = 7


def last_json_line(text):
    for line in reversed(text.splitlines()):
        if line.startswith("{"):
            try:
                return json.loads(line)
            except json.JSONDecodeError:
                return None
    return None


def highest_open_level(data_dir):
    """1-based number of the highest open level over all stages."""
    path = os.path.join(data_dir, "DataMap.json")
    if not os.path.exists(path):
        return 1
    with open(path) as f:
        progress = json.load(f)
    best = 1
    for s, stage in enumerate(progress.get("listDataStage", [])):
        if stage.get("status") != 1:
            continue
        for level in stage.get("dataLevel", []):
            n = s * LEVELS_PER_STAGE + level.get("id", 0) + 1
            if level.get("status") == 1 and level.get("id", 0) < LEVELS_PER_STAGE:
                best = max(best, n)
    return best


def run(exe, args):
    proc = subprocess.run([exe] + args, capture_output=True, text=True)
    summary = last_json_line(proc.stdout)
    if proc.returncode != 0 or summary is None:
        sys.stderr.write("gatebreak %s failed (%d):\n%s\n" % (" ".join(args), proc.returncode, proc.stderr[-2000:]))
        sys.exit(2)
    return summary


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(here, "..", "build", "gatebreak"))
    ap.add_argument("--hero", default="Archer", help="the hero owned from the start")
    ap.add_argument("--levels", type=int, default=28, help="play until this level is won")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first play; each play adds 1")
    ap.add_argument("--max-plays", type=int, default=150)
    ap.add_argument("--max-tries", type=int, default=8)
    ap.add_argument("--max-game-seconds", type=float, default=900)
    ap.add_argument("--data-dir", help="keep the saves here (default: a temporary folder)")
    ap.add_argument("--assets-dir", help="packed resources to play with (default: the game's own)")
    ap.add_argument("--check", action="store_true", help="exit 1 when the limits are not met")
    args = ap.parse_args()

    with tempfile.TemporaryDirectory(prefix="gb-campaign-") as scratch:
        data_dir = args.data_dir or os.path.join(scratch, "data")
        common = ["--data-dir", data_dir] + (["--assets-dir", args.assets_dir] if args.assets_dir else [])
        state = run(args.exe, ["--campaign-step", "--hero", args.hero] + common)
        print("%4s %5s %-7s %5s %5s %8s %8s %6s %7s %5s %4s %4s %s" %
              ("play", "level", "result", "try", "hLv", "attack", "hp", "crit", "coins", "kills", "sold", "upg",
               "worn"))
        plays = 0
        tries = {}
        worst_streak = 0
        streak_level, streak = 0, 0
        won = set()
        while plays < args.max_plays:
            level = highest_open_level(data_dir)
            if level > args.levels or args.levels in won:
                break
            plays += 1
            summary = run(args.exe, ["--headless", "--level", str(level), "--hero", args.hero, "--autoplay",
                                     "--seed", str(args.seed + plays - 1), "--max-game-seconds",
                                     str(args.max_game_seconds), "--summary"] + common)
            tries[level] = tries.get(level, 0) + 1
            streak = streak + 1 if streak_level == level else 1
            streak_level = level
            worst_streak = max(worst_streak, streak)
            if summary["result"] == "win":
                won.add(level)
            state = run(args.exe, ["--campaign-step", "--hero", args.hero] + common)
            print("%4d %5d %-7s %5d %5d %8.1f %8.1f %6.3f %7d %5d %4d %4d %s" %
                  (plays, level, summary["result"], streak, state["heroLevel"], summary.get("heroAttack", 0),
                   summary.get("heroHp", 0), summary.get("heroCrit", 0), state["coins"], summary.get("kills", 0),
                   state["sold"], state["itemUpgrades"] + state["skillUpgrades"], ", ".join(state["worn"])))
            sys.stdout.flush()
            if summary["result"] == "win" and level == args.levels:
                break
        finished = args.levels in won
        print()
        print("levels won: %d of %d, plays: %d, losses: %d, most tries in a row: %d" %
              (len(won), args.levels, plays, plays - len(won), worst_streak))
        print("end: hero level %d, attack %.1f, hp %.1f, crit %.3f, coins %d, skills %s" %
              (state["heroLevel"], state["heroAttack"], state["heroHp"], state["heroCrit"], state["coins"],
               state["skillLevels"]))
        ok = finished and plays <= args.max_plays and worst_streak <= args.max_tries
        print("campaign %s" % ("finished within the limits" if ok else "did NOT finish within the limits"))
        if args.check and not ok:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
