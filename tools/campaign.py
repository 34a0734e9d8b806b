#!/usr/bin/env python3
"""Plays the game from a fresh save as a patient player would, with the bot.

Each play is the highest open level (from the saved stage progress), played
headless by the bot with the owned hero; a lost level is played again. After
every play the game's own campaign step (gatebreak --campaign-step) claims
the gift days and quests that are due, wears the hero's best items, sells the
spare ones and spends the coins on upgrades; its policy is written at the top
of src/app/CampaignStep.h. The player plays --plays-per-day plays a day, on
the game's clock (--now), so one more gift day comes and the daily quests
start again each day. One table row per play, then the totals.

  tools/campaign.py                         # all 28 levels
  tools/campaign.py --levels 7              # the first stage
  tools/campaign.py --max-plays 150 --max-tries 6 --check
  tools/campaign.py --no-growth             # rewards claimed, nothing worn, sold or upgraded
  tools/campaign.py --bot-skill casual      # a weaker bot: slow to react, skills late, no retreat
  tools/campaign.py --without-item weapon:Orange1   # never keeps the day-3 gift's sword
  tools/campaign.py --json run.json         # every play and the totals, for plots
  tools/campaign.py --plot balance.png a.json b.json ...   # coins and attack of saved runs

With --check the exit status is 1 when the campaign did not reach the last
level asked within --max-plays plays, or a level took more than --max-tries
tries in a row.
"""
import argparse
import datetime
import json
import os
import subprocess
import sys
import tempfile

LEVELS_PER_STAGE = 7
# The campaign's calendar: the first day's first play, and the minutes a play
# takes in the menus besides its fight.
FIRST_DAY = datetime.datetime(2027, 3, 1, 9, 0, 0)
MENU_MINUTES = 2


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


def clock(play, plays_per_day, minutes_in):
    """The game's clock for the 0-based play `play`, `minutes_in` minutes after it starts."""
    day, within = divmod(play, plays_per_day)
    at = FIRST_DAY + datetime.timedelta(days=day, minutes=within * (MENU_MINUTES + 3) + minutes_in)
    return at.strftime("%Y-%m-%d %H:%M:%S")


def plot(png, files):
    """Coins and attack against plays of saved runs (--json files), side by side."""
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.stderr.write("campaign: --plot needs matplotlib (Debian: python3-matplotlib; tools/balance.sh installs it)\n")
        return 2
    runs = []
    for name in files:
        with open(name) as f:
            runs.append(json.load(f))
    fig, axes = plt.subplots(2, len(runs), figsize=(4.2 * len(runs), 6.4), sharex=True, squeeze=False)
    for col, data in enumerate(runs):
        plays = data["plays"]
        x = [p["play"] for p in plays]
        title = data["totals"].get("label", "run %d" % (col + 1))
        top, bottom = axes[0][col], axes[1][col]
        top.set_title(title, fontsize=10)
        top.plot(x, [p["coinsEarned"] for p in plays], label="coins earned", color="#d4a017")
        top.plot(x, [p["coins"] for p in plays], label="coins held", color="#7a5c00", linewidth=0.8)
        top.axhline(5000, color="#999999", linewidth=0.6, linestyle="--")
        bottom.plot(x, [p["attack"] for p in plays], label="attack", color="#c0392b")
        levels = bottom.twinx()
        levels.step(x, [p["level"] for p in plays], where="post", color="#2c7fb8", linewidth=0.8, label="level")
        levels.set_ylim(0, 29)
        losses = [p for p in plays if p["result"] != "win"]
        levels.plot([p["play"] for p in losses], [p["level"] for p in losses], "x", color="#2c7fb8", markersize=3)
        bottom.set_xlabel("play")
        if col == 0:
            top.set_ylabel("coins")
            bottom.set_ylabel("attack")
            top.legend(fontsize=8, loc="upper left")
        if col == len(runs) - 1:
            levels.set_ylabel("level played (x: lost)")
    fig.tight_layout()
    fig.savefig(png, dpi=90)
    print("wrote %s" % png)
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(here, "..", "build", "gatebreak"))
    ap.add_argument("--hero", default="Archer", help="the hero owned from the start")
    ap.add_argument("--levels", type=int, default=28, help="play until this level is won")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first play; each play adds 1")
    ap.add_argument("--max-plays", type=int, default=150)
    ap.add_argument("--max-tries", type=int, default=6)
    ap.add_argument("--max-game-seconds", type=float, default=900)
    ap.add_argument("--plays-per-day", type=int, default=8, help="plays before the next day on the game's clock")
    ap.add_argument("--no-growth", action="store_true", help="claim rewards, but wear, sell and upgrade nothing")
    ap.add_argument("--bot-skill", choices=["normal", "casual"], default="normal")
    ap.add_argument("--without-item", metavar="KIND:GRADE", help="throw such items away unsold (weapon:Orange1)")
    ap.add_argument("--json", metavar="FILE", help="write every play and the totals to FILE")
    ap.add_argument("--label", help="the run's name in --json and on plots")
    ap.add_argument("--plot", metavar="PNG", help="plot the runs of the --json files given, then stop")
    ap.add_argument("runs", nargs="*", help="with --plot: --json files of earlier runs")
    ap.add_argument("--data-dir", help="keep the saves here (default: a temporary folder)")
    ap.add_argument("--assets-dir", help="packed resources to play with (default: the game's own)")
    ap.add_argument("--check", action="store_true", help="exit 1 when the limits are not met")
    args = ap.parse_args()
    if args.plot:
        if not args.runs:
            ap.error("--plot needs the --json files of the runs to draw")
        return plot(args.plot, args.runs)
    if args.runs:
        ap.error("files are read only with --plot")
    if args.plays_per_day < 1:
        ap.error("--plays-per-day must be at least 1")

    step_options = ["--campaign-step", "--hero", args.hero]
    if args.no_growth:
        step_options.append("--no-growth")
    if args.without_item:
        step_options += ["--without-item", args.without_item]
    play_options = ["--headless", "--hero", args.hero, "--autoplay", "--max-game-seconds",
                    str(args.max_game_seconds), "--summary"]
    if args.bot_skill != "normal":
        play_options += ["--bot-skill", args.bot_skill]

    with tempfile.TemporaryDirectory(prefix="gb-campaign-") as scratch:
        data_dir = args.data_dir or os.path.join(scratch, "data")
        common = ["--data-dir", data_dir] + (["--assets-dir", args.assets_dir] if args.assets_dir else [])
        # Before the first play: the first gift day and the start of the clock.
        state = run(args.exe, step_options + common + ["--now", clock(0, args.plays_per_day, -1)])
        earned = state["coinsFromRewards"]
        print("%4s %5s %-7s %5s %5s %8s %8s %6s %7s %5s %7s %5s %4s %4s %s" %
              ("play", "level", "result", "try", "hLv", "attack", "hp", "crit", "coins", "gems", "earned", "kills",
               "sold", "upg", "worn"))
        rows = []
        plays = 0
        won = set()
        worst_streak = 0
        streak_level, streak = 0, 0
        earned_by_25 = None
        while plays < args.max_plays:
            level = highest_open_level(data_dir)
            if level > args.levels or args.levels in won:
                break
            summary = run(args.exe, play_options + common +
                          ["--level", str(level), "--seed", str(args.seed + plays),
                           "--now", clock(plays, args.plays_per_day, 0)])
            state = run(args.exe, step_options + common + ["--now", clock(plays, args.plays_per_day, 3)])
            plays += 1
            streak = streak + 1 if streak_level == level else 1
            streak_level = level
            worst_streak = max(worst_streak, streak)
            if summary["result"] == "win":
                won.add(level)
            earned += summary.get("coinsCollected", 0) + state["coinsFromSales"] + state["coinsFromRewards"]
            if plays == 25:
                earned_by_25 = earned
            rows.append({"play": plays, "level": level, "result": "win" if summary["result"] == "win" else "lose",
                         "try": streak, "heroLevel": state["heroLevel"], "attack": state["heroAttack"],
                         "hp": state["heroHp"], "crit": state["heroCrit"], "coins": state["coins"],
                         "gems": state["gems"], "coinsEarned": earned, "kills": summary.get("kills", 0),
                         "hpLeftPercent": summary.get("hpLeftPercent", 0), "sold": state["sold"],
                         "upgrades": state["itemUpgrades"] + state["skillUpgrades"], "worn": state["worn"]})
            print("%4d %5d %-7s %5d %5d %8.1f %8.1f %6.3f %7d %5d %7d %5d %4d %4d %s" %
                  (plays, level, summary["result"], streak, state["heroLevel"], state["heroAttack"], state["heroHp"],
                   state["heroCrit"], state["coins"], state["gems"], earned, summary.get("kills", 0), state["sold"],
                   state["itemUpgrades"] + state["skillUpgrades"], ", ".join(state["worn"])))
            sys.stdout.flush()
            if summary["result"] == "win" and level == args.levels:
                break
        finished = args.levels in won
        ok = finished and plays <= args.max_plays and worst_streak <= args.max_tries
        print()
        print("levels won: %d of %d, plays: %d, losses: %d, most tries in a row: %d" %
              (len(won), args.levels, plays, plays - len(won), worst_streak))
        print("coins earned: %d in all, %s by play 25" %
              (earned, "%d" % earned_by_25 if earned_by_25 is not None else "-"))
        print("end: hero level %d, attack %.1f, hp %.1f, crit %.3f, coins %d, gems %d, skills %s" %
              (state["heroLevel"], state["heroAttack"], state["heroHp"], state["heroCrit"], state["coins"],
               state["gems"], state["skillLevels"]))
        print("campaign %s" % ("finished within the limits" if ok else "did NOT finish within the limits"))
        if args.json:
            label = args.label or " ".join(
                ["seed %d" % args.seed] + (["no growth"] if args.no_growth else []) +
                (["casual bot"] if args.bot_skill == "casual" else []) +
                (["without " + args.without_item] if args.without_item else []))
            totals = {"label": label, "seed": args.seed, "levels": args.levels, "levelsWon": len(won),
                      "finished": finished, "plays": plays, "losses": plays - len(won),
                      "mostTriesInARow": worst_streak, "withinLimits": ok, "maxPlays": args.max_plays,
                      "maxTries": args.max_tries, "coinsEarned": earned, "coinsEarnedByPlay25": earned_by_25,
                      "heroLevel": state["heroLevel"], "attack": state["heroAttack"], "hp": state["heroHp"],
                      "crit": state["heroCrit"], "coins": state["coins"], "gems": state["gems"],
                      "skillLevels": state["skillLevels"], "noGrowth": args.no_growth, "botSkill": args.bot_skill,
                      "withoutItem": args.without_item}
            with open(args.json, "w") as f:
                json.dump({"plays": rows, "totals": totals}, f, indent=1)
        if args.check and not ok:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
