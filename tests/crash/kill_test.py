#!/usr/bin/env python3
"""Kills autoplayed headless runs with SIGKILL at random moments, over and
over in one data folder, and checks after every kill that every save file
parses, that nothing went backwards (coins, items, the hero's level and
experience, open levels), and that the next start reads every file as it was
left: the log of the runs after a kill may not report a save file as
unusable or restored, since every save that had finished was complete.

    tests/crash/kill_test.py --exe build/gatebreak --kills 50
"""
import argparse
import glob
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

REJECTED = re.compile(r"is unusable|Restored .* from|cannot be read|could not move")


def snapshot(folder):
    """What may never go backwards, and the names of files that do not parse."""
    unreadable = []
    parsed = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        try:
            with open(path, "rb") as f:
                parsed[os.path.basename(path)] = json.loads(f.read().decode("utf-8"))
        except (ValueError, UnicodeDecodeError, OSError) as e:
            unreadable.append(f"{os.path.basename(path)}: {e}")
    coin = parsed.get("DataCoin.json", {}).get("coin", 0)
    items = len(parsed.get("DataItem.json", {}).get("listItem", []))
    hero = parsed.get("DataHeroArcher.json", {})
    progress = (hero.get("currentLevel", 1), hero.get("exp", 0.0))
    open_levels = sum(level.get("status", 0) for stage in parsed.get("DataMap.json", {}).get("listDataStage", [])
                      for level in stage.get("dataLevel", []))
    return {"coin": coin, "items": items, "hero": progress, "open": open_levels}, unreadable


def log_rejections(folder, start):
    path = os.path.join(folder, "gatebreak.log")
    if not os.path.exists(path):
        return [], start
    with open(path, "rb") as f:
        f.seek(start)
        text = f.read().decode("utf-8", "replace")
        end = f.tell()
    return [line for line in text.splitlines() if REJECTED.search(line)], end


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--max-delay", type=float, default=1.0, help="longest wait before a kill, in seconds")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="gatebreak-kill-")
    base = [args.exe, "--headless", "--hero", "Archer", "--autoplay", "--data-dir", folder]
    figures = {"kills": 0, "exited before the kill": 0, "unreadable files": 0, "failed starts": 0,
               "went backwards": 0, "saves rejected at the next start": 0}
    problems = []
    try:
        first = subprocess.run(base + ["--level", "1", "--seed", "3", "--max-game-seconds", "20"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
        if first.returncode != 0:
            print(f"kill test: the first run failed ({first.returncode}): {first.stderr.decode()[-500:]}")
            return 1
        before, unreadable = snapshot(folder)
        _, log_at = log_rejections(folder, 0)
        started = time.monotonic()
        while figures["kills"] < args.kills:
            level = rng.randint(1, 4)
            run = subprocess.Popen(base + ["--level", str(level), "--seed", str(rng.randint(1, 10**6)),
                                           "--max-game-seconds", "90"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0.05, args.max_delay))
            if run.poll() is None:
                run.send_signal(signal.SIGKILL)
                run.wait()
                figures["kills"] += 1
            else:
                figures["exited before the kill"] += 1
                if run.returncode != 0:
                    figures["failed starts"] += 1
                    problems.append(f"level {level} exited {run.returncode}: {run.stderr.read().decode()[-300:]}")
            run.stderr.close()
            after, unreadable = snapshot(folder)
            figures["unreadable files"] += len(unreadable)
            problems += unreadable
            for key in before:
                if after[key] < before[key]:
                    figures["went backwards"] += 1
                    problems.append(f"after kill {figures['kills']}: {key} went from {before[key]} to {after[key]}")
            rejected, log_at = log_rejections(folder, log_at)
            figures["saves rejected at the next start"] += len(rejected)
            problems += rejected
            before = after
        # The folder a thousand kills left must still start and play.
        last = subprocess.run(base + ["--level", "1", "--seed", "5", "--max-game-seconds", "5", "--summary"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        if last.returncode != 0:
            figures["failed starts"] += 1
            problems.append(f"the last start exited {last.returncode}: {last.stderr.decode()[-300:]}")
        rejected, _ = log_rejections(folder, log_at)
        figures["saves rejected at the next start"] += len(rejected)
        problems += rejected
        elapsed = time.monotonic() - started
        final, _ = snapshot(folder)
        print(f"kill test: {figures['kills']} kills in {elapsed:.0f} s; " +
              ", ".join(f"{value} {name}" for name, value in figures.items() if name != "kills") +
              f"; end state {final}")
        for problem in problems[:20]:
            print("  " + problem)
        bad = sum(figures[k] for k in ("unreadable files", "failed starts", "went backwards",
                                      "saves rejected at the next start"))
        print(f"kill_test: {args.kills - min(args.kills, bad)} passed, {min(args.kills, bad)} failed")
        return 0 if bad == 0 else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
