#!/usr/bin/env python3
"""Kills autoplayed headless runs with SIGKILL at random moments, over and
over in one data folder, and checks after every kill that every save file
parses, that nothing went backwards (coins, items, the hero's level and
experience, open levels), and that the next start reads every file as it was
left: the log of the runs after a kill may not report a save file as
unusable or restored, since every save that had finished was complete.

Trade rounds, one in every --trade-every kills: each plays one trade or
claim through the menus (a sale, an item upgrade, a skill upgrade, a hero
purchase, a quest claim, a gift claim; a UI script) in a fresh copy of a
prepared folder, is killed while that trade's saves go to disk (a quarter
of them at any moment of the script instead), and the folder is started
once more. The files must then hold either the state before the trade or
the state after it, as a run of the same script to its end leaves it:
coins, gems, items, skill levels, heroes owned, quests and gift claims.

    tests/crash/kill_test.py --exe build/gatebreak --kills 50
    tests/crash/kill_test.py --exe build/gatebreak --kills 1000 --trade-every 2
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

REJECTED = re.compile(r"is unusable|Restored .* from|cannot be read|could not move|set aside|not written")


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


# The menus' way to each trade, after the title. Each script ends by quitting.
TITLE = "wait 2.1\ntap title.btnPlay\n"
TRADES = {
    "sale": ("DataItem.json", TITLE + """waitfor home.btnBag pressable
tap home.btnBag
waitfor bag.cell.0 pressable
tap bag.cell.0
waitfor bag.detail.btnSell pressable
tap bag.detail.btnAdd
tap bag.detail.btnSell
wait 0.3
quit
"""),
    "item upgrade": ("DataItem.json", TITLE + """waitfor home.btnEquip pressable
tap home.btnEquip
waitfor equip.tab.1 pressable
tap equip.tab.1
waitfor equip.upgradeItem.0.btnUpgrade pressable
tap equip.upgradeItem.0.btnUpgrade
wait 0.3
quit
"""),
    "skill upgrade": ("DataSkillArcher.json", TITLE + """waitfor home.btnEquip pressable
tap home.btnEquip
waitfor equip.tab.2 pressable
tap equip.tab.2
waitfor equip.upgradeSkill.0.btnUpgrade pressable
tap equip.upgradeSkill.0.btnUpgrade
wait 0.3
quit
"""),
    "hero purchase": ("DataHeroVanguard.json", TITLE + """waitfor home.btnModeLevel pressable
tap home.btnModeLevel
waitfor selectLevel.level.1-1 pressable
tap selectLevel.level.1-1
waitfor selectLevel.hero.Vanguard pressable
tap selectLevel.hero.Vanguard
waitfor selectLevel.btnYes pressable
tap selectLevel.btnYes
waitfor selectLevel.btnYes hidden
quit
"""),
    "quest claim": ("DataQuest.json", TITLE + """waitfor home.btnQuest pressable
tap home.btnQuest
waitfor quest.item.Win2Play.btnClame pressable
tap quest.item.Win2Play.btnClame
wait 0.3
quit
"""),
    "gift claim": ("DataCoin.json", TITLE + """waitfor home.btnGift pressable
tap home.btnGift
waitfor gift.day.1.btnRecieve pressable
tap gift.day.1.btnRecieve
wait 0.3
quit
"""),
}
NOW = "2026-12-25 10:00:00"


def item(kind, grade, id_, level, equip):
    return {"typeItem": kind, "typeItemDetail": grade, "id": id_, "level": level, "isEquip": equip}


def read_json(path):
    try:
        with open(path, "rb") as f:
            return json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError, UnicodeDecodeError):
        return None


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f)


def trade_state(folder):
    """What a trade or a claim changes, from the files as they are."""
    def get(name):
        return read_json(os.path.join(folder, name)) or {}
    coin = get("DataCoin.json")
    settings = get("settings.json")
    return {
        "coin": coin.get("coin"), "gem": coin.get("gem"),
        "items": sorted((i.get("id"), i.get("typeItem"), i.get("typeItemDetail"), i.get("level"))
                        for i in get("DataItem.json").get("listItem", [])),
        "skills": [s.get("level") for s in get("DataSkillArcher.json").get("listDataSkill", [])],
        "heroes": sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "DataHero*.json"))
                         if (read_json(p) or {}).get("isUnlock")),
        "quests": [(a.get("typeQuest"), a.get("currentLevel"), a.get("currentValue"), a.get("isReward"),
                    a.get("isCompleted")) for a in get("DataQuest.json").get("listAchievement", [])],
        "gifts": sorted((k, v) for k, v in settings.items() if k.startswith("DataDayGiftClame")),
    }


class TradeRounds:
    def __init__(self, exe, work):
        self.exe = exe
        self.work = work
        self.templates = {}

    def run(self, folder, script, timeout=120):
        return subprocess.run([self.exe, "--headless", "--seed", "1", "--now", NOW, "--data-dir", folder,
                               "--script", script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, env=dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="en_US.UTF-8"))

    def script_file(self, name, text):
        path = os.path.join(self.work, name.replace(" ", "_") + ".script")
        with open(path, "w") as f:
            f.write(text)
        return path

    def prepare(self):
        """One folder per trade, with every default file made, and its outcome."""
        quit_script = self.script_file("quit", "quit\n")
        self.quit_script = quit_script
        self.home_script = self.script_file("home", TITLE + "waitfor home.btnQuest pressable\nquit\n")
        for name, (watched, text) in TRADES.items():
            base = os.path.join(self.work, "template-" + name.replace(" ", "_"))
            os.makedirs(base)
            first = self.run(base, quit_script)
            if first.returncode != 0:
                raise RuntimeError(f"{name}: the first start failed: {first.stdout.decode()[-300:]}")
            # The title screen alone creates few files; the trade's own run below makes the rest.
            write_json(os.path.join(base, "DataCoin.json"), {"coin": 6000, "gem": 100})
            write_json(os.path.join(base, "DataItem.json"), {"listItem": [
                item(0, 1, 1, 1, True), item(1, 1, 2, 3, False), item(0, 1, 3, 2, False), item(0, 1, 4, 1, False)]})
            write_json(os.path.join(base, "DataHeroArcher.json"), {
                "isUnlock": True, "currentLevel": 1, "exp": 0,
                "slotItems": [{"isSet": True, "id": 1}] + [{"isSet": False, "id": 0}] * 5})
            if name == "quest claim":
                with open(os.path.join(os.path.dirname(self.exe), "assets", "Data", "DataQuest.json")) as f:
                    book = json.load(f)
                for a in book["listAchievement"]:
                    if a["typeQuest"] == 6:  # Win2Play, reached
                        a["currentValue"], a["isReward"] = 2, True
                write_json(os.path.join(base, "DataQuest.json"), book)
                settings = read_json(os.path.join(base, "settings.json")) or {}
                settings["UpdateDataQuest"] = 1
                write_json(os.path.join(base, "settings.json"), settings)
            # Everything the home page makes at its start is made now, so
            # that the first file the trade's run changes is the trade's.
            home = self.run(base, self.home_script)
            if home.returncode != 0:
                raise RuntimeError(f"{name}: the home page did not come: {home.stdout.decode()[-300:]}")
            script = self.script_file(name, text)
            after_folder = base + "-after"
            shutil.copytree(base, after_folder)
            done = self.run(after_folder, script)
            if done.returncode != 0:
                raise RuntimeError(f"{name}: the script failed: {done.stdout.decode()[-500:]}")
            self.run(after_folder, quit_script)
            before_folder = base + "-before"
            shutil.copytree(base, before_folder)
            self.run(before_folder, quit_script)
            before, after = trade_state(before_folder), trade_state(after_folder)
            if before == after:
                raise RuntimeError(f"{name}: the script changed nothing")
            self.templates[name] = (base, script, watched, before, after)

    def round(self, name, rng, index):
        """One killed trade; returns (killed, problems)."""
        base, script, watched, before, after = self.templates[name]
        folder = os.path.join(self.work, f"round-{index}")
        shutil.copytree(base, folder)
        paths = [os.path.join(folder, watched), os.path.join(folder, "pending-saves.json")]

        def stamp():
            out = []
            for p in paths:
                try:
                    st = os.lstat(p)
                    out.append((st.st_mtime_ns, st.st_ino))
                except OSError:
                    out.append(None)
            return out

        start = stamp()
        log_at = os.path.getsize(os.path.join(folder, "gatebreak.log"))
        run = subprocess.Popen([self.exe, "--headless", "--seed", "1", "--now", NOW, "--data-dir", folder,
                                "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="en_US.UTF-8"))
        problems = []
        if rng.random() < 0.25:
            # Any moment of the script.
            time.sleep(rng.uniform(0.0, 0.3))
        else:
            # While the trade's saves go to disk: just after its first one lands.
            deadline = time.monotonic() + 30
            while stamp() == start and run.poll() is None and time.monotonic() < deadline:
                time.sleep(0.0002)
            time.sleep(rng.uniform(0.0, 0.012))
        killed = run.poll() is None
        if killed:
            run.send_signal(signal.SIGKILL)
        run.wait()
        if not killed and run.returncode != 0:
            problems.append(f"{name} round {index}: the script exited {run.returncode}")
        again = self.run(folder, self.quit_script)
        if again.returncode != 0:
            problems.append(f"{name} round {index}: the next start exited {again.returncode}")
        state = trade_state(folder)
        if state != before and state != after:
            diff = {k: (before[k], after[k], state[k]) for k in state if before[k] != after[k] or state[k] != before[k]}
            problems.append(f"{name} round {index}: half a trade (field: before, after, found): {diff}")
        if os.path.exists(os.path.join(folder, "pending-saves.json")):
            problems.append(f"{name} round {index}: the journal is still there after the next start")
        rejected, _ = log_rejections(folder, log_at)
        problems += [f"{name} round {index}: {line}" for line in rejected]
        shutil.rmtree(folder, ignore_errors=True)
        return killed, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--max-delay", type=float, default=1.0, help="longest wait before a kill, in seconds")
    parser.add_argument("--trade-every", type=int, default=5, help="one kill in this many is a trade round (0: none)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="gatebreak-kill-")
    base = [args.exe, "--headless", "--hero", "Archer", "--autoplay", "--data-dir", folder]
    figures = {"kills": 0, "exited before the kill": 0, "unreadable files": 0, "failed starts": 0,
               "went backwards": 0, "saves rejected at the next start": 0, "trade kills": 0,
               "trades half-done": 0}
    work = tempfile.mkdtemp(prefix="gatebreak-kill-trades-")
    trades = TradeRounds(os.path.abspath(args.exe), work)
    kinds = list(TRADES)
    by_kind = {}
    problems = []
    try:
        first = subprocess.run(base + ["--level", "1", "--seed", "3", "--max-game-seconds", "20"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
        if first.returncode != 0:
            print(f"kill test: the first run failed ({first.returncode}): {first.stderr.decode()[-500:]}")
            return 1
        before, unreadable = snapshot(folder)
        _, log_at = log_rejections(folder, 0)
        if args.trade_every > 0:
            trades.prepare()
        started = time.monotonic()
        rounds = 0
        while figures["kills"] < args.kills:
            rounds += 1
            if args.trade_every > 0 and rounds % args.trade_every == 0:
                name = kinds[(rounds // args.trade_every) % len(kinds)]
                killed, found = trades.round(name, rng, rounds)
                if killed:
                    figures["kills"] += 1
                    figures["trade kills"] += 1
                    by_kind[name] = by_kind.get(name, 0) + 1
                else:
                    figures["exited before the kill"] += 1
                figures["trades half-done"] += sum("half a trade" in p for p in found)
                figures["failed starts"] += sum("exited" in p for p in found)
                figures["saves rejected at the next start"] += sum(
                    "half a trade" not in p and "exited" not in p for p in found)
                problems += found
                continue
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
        if by_kind:
            print("kill test: trade kills by kind: " + ", ".join(f"{k} {by_kind.get(k, 0)}" for k in kinds))
        for problem in problems[:20]:
            print("  " + problem)
        bad = sum(figures[k] for k in ("unreadable files", "failed starts", "went backwards",
                                      "saves rejected at the next start", "trades half-done"))
        print(f"kill_test: {args.kills - min(args.kills, bad)} passed, {min(args.kills, bad)} failed")
        return 0 if bad == 0 else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
