#!/usr/bin/env python3
"""The layout at every screen shape: walks every screen and popup (walk.script)
headless at several window sizes, with and without a safe area, in both
languages, and fails on what a player's thumb or eye would trip over:

  window    an element (a tap target, or a text's letters) leaves the window
  safe      ... or the safe area (a notch, rounded corners)
  small     a tap target under 44 points on a side
  overlap   two tap targets overlapping, or closer than 8 points
  text-box  a text's letters leave the box they are laid out in, cross the
            edge of the picture they sit on, or run under a tap target
  text-size a text under 11 points

Points are those of the phone reference: the window's height is a 6-inch
19.5:9 phone's height held sideways, 2.54 inches of 163 points each.

    tests/layout/layout_test.py --exe build/gatebreak [-j 4] [--only 1560x720] [--rules small,window] [--keep DIR]

--rules keeps to the named rules (all of them by default), --only to the
configurations whose names hold the given text (1560x720, -safe, -vi).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WALK = os.path.join(HERE, "walk.script")

SIZES = [(1024, 768), (1280, 720), (1560, 720), (1680, 720)]
SAFE = [None, (60, 0, 60, 0)]
LANGUAGES = [("en", "en_US.UTF-8"), ("vi", "vi_VN.UTF-8")]

POINTS_PER_SCREEN_HEIGHT = 2.54 * 163.0
MIN_TOUCH_PT = 44.0
MIN_GAP_PT = 8.0
MIN_TEXT_PT = 11.0
# Rounding of the reported rectangles (a tenth of a pixel) and of glyph metrics.
SLACK_PX = 1.0


def run_walk(exe, width, height, safe, lang, keep):
    with tempfile.TemporaryDirectory(prefix="gb-layout-") as data:
        cmd = [exe, "--headless", "--seed", "1", "--data-dir", data, "--window", f"{width}x{height}",
               "--script", WALK]
        if safe:
            cmd += ["--safe-area", ",".join(str(v) for v in safe)]
        env = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG=lang)
        r = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=300)
    if keep:
        name = config_name(width, height, safe, lang)
        with open(os.path.join(keep, name + ".jsonl"), "w") as f:
            f.write(r.stdout)
    elements = []
    for line in r.stdout.splitlines():
        if line.startswith("{"):
            elements.append(json.loads(line))
    return r.returncode, r.stderr, elements


def config_name(width, height, safe, lang):
    return f"{width}x{height}{'-safe' if safe else ''}-{lang.split('_')[0]}"


def inside(box, area):
    x, y, w, h = box
    ax, ay, aw, ah = area
    return x >= ax - SLACK_PX and y >= ay - SLACK_PX and x + w <= ax + aw + SLACK_PX and y + h <= ay + ah + SLACK_PX


def straddles(box, area):
    """Part in and part out of `area` (letters beside a picture are fine, across its edge are not)."""
    d = gap(box, area)
    return d < -SLACK_PX and not inside(box, area)


def gap(a, b):
    """The distance between two rectangles (negative: they overlap by that much)."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    dx = max(bx - (ax + aw), ax - (bx + bw))
    dy = max(by - (ay + ah), ay - (by + bh))
    if dx < 0 and dy < 0:
        return max(dx, dy)
    if dx >= 0 and dy >= 0:
        return (dx * dx + dy * dy) ** 0.5
    return max(dx, dy)


def check(elements, width, height, safe):
    """The faults of one walk, as (screen, rule, element, detail) tuples."""
    pt = height / POINTS_PER_SCREEN_HEIGHT
    window = (0.0, 0.0, float(width), float(height))
    l, t, r, b = safe or (0, 0, 0, 0)
    safe_area = (float(l), float(t), float(width - l - r), float(height - t - b))
    faults = []
    screens = {}
    for e in elements:
        screens.setdefault(e.get("screen", ""), []).append(e)
    for screen, items in screens.items():
        taps = [e for e in items if e["pressable"] or e["name"].startswith("control.")]
        texts = [e for e in items if "textW" in e]
        for e in taps:
            box = (e["x"], e["y"], e["w"], e["h"])
            if not inside(box, window):
                faults.append((screen, "window", e["name"], fmt(box)))
            elif safe and not inside(box, safe_area):
                faults.append((screen, "safe", e["name"], fmt(box)))
            short = min(e["w"], e["h"]) / pt
            if short + 0.05 < MIN_TOUCH_PT:
                faults.append((screen, "small", e["name"], f"{e['w'] / pt:.0f} x {e['h'] / pt:.0f} pt"))
        for i, a in enumerate(taps):
            for other in taps[i + 1:]:
                d = gap((a["x"], a["y"], a["w"], a["h"]), (other["x"], other["y"], other["w"], other["h"]))
                if d < -SLACK_PX:
                    faults.append((screen, "overlap", a["name"] + " + " + other["name"], f"by {-d / pt:.0f} pt"))
                elif d + SLACK_PX < MIN_GAP_PT * pt:
                    faults.append((screen, "overlap", a["name"] + " + " + other["name"], f"{max(d, 0) / pt:.0f} pt apart"))
        for e in texts:
            ink = tuple(e["ink"])
            label = f"{e['name']} \"{e['text'][:40]}\""
            if not inside(ink, window):
                faults.append((screen, "window", label, fmt(ink)))
            elif safe and not inside(ink, safe_area):
                faults.append((screen, "safe", label, fmt(ink)))
            if e["textW"] > e["w"] + SLACK_PX or e["textH"] > e["h"] + max(SLACK_PX, 0.12 * e["textSize"]):
                faults.append((screen, "text-box", label,
                               f"{e['textW']:.0f} x {e['textH']:.0f} in {e['w']:.0f} x {e['h']:.0f}"))
            if "panel" in e and straddles(ink, tuple(e["panel"])):
                faults.append((screen, "text-box", label, f"crosses the edge of {e['panelName']}"))
            for tap in taps:
                box = tuple(tap["shown"]) if "shown" in tap else (tap["x"], tap["y"], tap["w"], tap["h"])
                # Letter boxes reach from ascent to descent; a sliver of that under a button is not a clash.
                if gap(ink, box) < -max(2 * SLACK_PX, 0.15 * e["textSize"]) and tap.get("z", 0) > e["z"] and not e["name"].startswith(tap["name"]):
                    faults.append((screen, "text-box", label, f"runs under {tap['name']}"))
            if e["textSize"] / pt + 0.05 < MIN_TEXT_PT:
                faults.append((screen, "text-size", label, f"{e['textSize'] / pt:.1f} pt"))
    return faults


def fmt(box):
    return "[" + ", ".join(f"{v:.0f}" for v in box) + "]"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True)
    parser.add_argument("-j", "--jobs", type=int, default=2)
    parser.add_argument("--only", action="append", default=[], help="configuration names or sizes to run")
    parser.add_argument("--keep", help="folder for each walk's rects (one .jsonl per configuration)")
    parser.add_argument("--rules", help="comma-separated rules to check (default: all)")
    args = parser.parse_args()
    known = {"window", "safe", "small", "overlap", "text-box", "text-size"}
    if args.rules and not set(args.rules.split(",")) <= known:
        parser.error("--rules takes " + ", ".join(sorted(known)))
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    configs = []
    for (w, h) in SIZES:
        for safe in SAFE:
            for short, lang in LANGUAGES:
                name = config_name(w, h, safe, lang)
                if args.only and not any(o in name for o in args.only):
                    continue
                configs.append((w, h, safe, lang, name))
    total = 0
    bad_runs = 0
    by_rule = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_walk, args.exe, w, h, safe, lang, args.keep): (w, h, safe, lang, name)
                   for (w, h, safe, lang, name) in configs}
        results = {}
        for f in concurrent.futures.as_completed(futures):
            results[futures[f][4]] = (futures[f], f.result())
    for name in sorted(results):
        (w, h, safe, lang, _), (rc, err, elements) = results[name]
        if rc != 0:
            bad_runs += 1
            last = [line for line in err.splitlines() if not line.startswith("[")][-3:]
            print(f"{name}: the walk failed (exit {rc}): " + " | ".join(last))
        screens = {e.get("screen") for e in elements}
        faults = check(elements, w, h, safe)
        if args.rules:
            wanted = set(args.rules.split(","))
            faults = [f for f in faults if f[1] in wanted]
        for screen, rule, element, detail in faults:
            print(f"{name}: {screen}: {rule}: {element}: {detail}")
            by_rule[rule] = by_rule.get(rule, 0) + 1
        total += len(faults)
        print(f"{name}: {len(screens)} screens, {len(elements)} elements, {len(faults)} faults", file=sys.stderr)
    summary = ", ".join(f"{rule} {n}" for rule, n in sorted(by_rule.items())) or "none"
    print(f"layout: {len(configs)} configurations, {total} faults ({summary}), {bad_runs} failed walks")
    return 1 if total or bad_runs or not configs else 0


if __name__ == "__main__":
    sys.exit(main())
