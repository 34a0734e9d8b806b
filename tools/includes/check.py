#!/usr/bin/env python3
"""Checks the direction of includes in the source tree.

  tools/includes/check.py [ROOT]      # exit 1 and one line per fault
  tools/includes/check.py --self-test # proves each rule on a scratch tree

Rules, with the tables beside this file (rooms.txt: the engine's rooms and
their allowed directions; folders.txt: the game folders from the bottom up;
upward.txt: the game's upward includes still tolerated):
- every engine file (src/platform/) lives in a room folder named in the table;
- an engine file includes engine headers of its own room or of the rooms the
  table lets it use, always by their room ("platform/physics/Body.h");
- the engine never includes game code (src/ outside platform/);
- game code never includes SDL or Box2D: those stay behind the engine layer;
- every game folder is named in folders.txt, and a game file includes only
  its own folder and the folders below it, except for the includes listed in
  upward.txt; a listed include that is gone must leave the list too, so the
  list only ever shrinks;
- engine tests live under tests/platform/ in a folder named for a room.
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
# Headers of the libraries the engine layer wraps.
WRAPPED = re.compile(r"^(SDL2?/|SDL[_.]|SDL\.h$|box2d/|Box2D/)")


def table_lines(path):
    """(line number, text) of each line of a table, comments and blanks left out."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if line:
                yield number, line


def load_rooms(path):
    rooms = {}
    for number, line in table_lines(path):
        name, sep, uses = line.partition(":")
        if not sep:
            raise ValueError("%s:%d: expected 'room: rooms it may include'" % (path, number))
        rooms[name.strip()] = set(uses.split())
    for name, uses in rooms.items():
        unknown = uses - rooms.keys()
        if unknown:
            raise ValueError("%s: room %s may include unknown rooms %s" % (path, name, sorted(unknown)))
    return rooms


def load_folders(path):
    """The game folders, lowest first: each may include the ones before it."""
    order = []
    for number, line in table_lines(path):
        if line in order or line == "platform" or " " in line:
            raise ValueError("%s:%d: expected one new game folder a line" % (path, number))
        order.append(line)
    return {name: rank for rank, name in enumerate(order)}


def load_upward(path):
    """Tolerated upward includes: "including/file.cpp -> included/file.h" lines."""
    allowed = set()
    for number, line in table_lines(path):
        source, sep, target = line.partition("->")
        if not sep or not source.strip() or not target.strip():
            raise ValueError("%s:%d: expected 'file -> included header'" % (path, number))
        allowed.add((source.strip(), target.strip()))
    return allowed


def sources(folder):
    for dirpath, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.join(dirpath, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start(2)) + 1, m.group(1), m.group(2)


def check(root, rooms, folders, upward):
    faults = []
    src = os.path.join(root, "src")
    platform = os.path.join(src, "platform")
    game_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))} - {"platform"}

    for path in sources(platform):
        rel = os.path.relpath(path, src)
        parts = rel.split(os.sep)
        if len(parts) != 3 or parts[1] not in rooms:
            faults.append("%s: engine file outside a room of rooms.txt" % rel)
            continue
        room = parts[1]
        for line, kind, target in includes(path):
            if kind != '"':
                continue
            head = target.split("/")
            if head[0] in game_folders:
                faults.append("%s:%d: engine includes game code \"%s\"" % (rel, line, target))
            elif head[0] == "platform":
                if len(head) != 3:
                    faults.append("%s:%d: \"%s\" does not name a room" % (rel, line, target))
                elif head[1] != room and head[1] not in rooms[room]:
                    faults.append("%s:%d: room %s may not include room %s (\"%s\")" % (rel, line, room, head[1], target))

    for folder in sorted(game_folders - folders.keys()):
        faults.append("%s/: game folder missing from folders.txt" % folder)
    seen_upward = set()
    for folder in sorted(game_folders):
        for path in sources(os.path.join(src, folder)):
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            for line, kind, target in includes(path):
                if WRAPPED.match(target):
                    faults.append("%s:%d: game code includes \"%s\"; use the engine layer" % (rel, line, target))
                    continue
                head = target.split("/")[0]
                if kind != '"' or folder not in folders or head not in folders:
                    continue
                if folders[head] <= folders[folder]:
                    continue
                if (rel, target) in upward:
                    seen_upward.add((rel, target))
                else:
                    faults.append("%s:%d: folder %s may not include folder %s above it (\"%s\")"
                                  % (rel, line, folder, head, target))
    for rel, target in sorted(upward - seen_upward):
        faults.append("upward.txt: %s -> %s is no longer included; remove it from the list" % (rel, target))

    tests = os.path.join(root, "tests", "platform")
    if os.path.isdir(tests):
        for path in sources(tests):
            rel = os.path.relpath(path, os.path.join(root, "tests"))
            parts = rel.split(os.sep)
            if len(parts) < 3 or parts[1] not in rooms:
                faults.append("tests/%s: engine test outside a room folder" % rel)
    return faults


def self_test(rooms_path):
    folders = {"core": 0, "world": 1, "screens": 2}
    upward = {("world/Coin.cpp", "screens/Hud.h"), ("world/Gone.cpp", "screens/Hud.h")}
    cases = {
        "src/platform/scene/Thing.h": '#include "platform/physics/Body.h"\n',
        "src/platform/Loose.h": "#pragma once\n",
        "src/platform/physics/Body.h": '#include "platform/Log.h"\n#include "core/Game.h"\n',
        "src/platform/ui/Fine.h": '#include "platform/render/Text.h"\n#include <SDL.h>\n',
        "src/core/Game.h": '#include <SDL2/SDL.h>\n#include "box2d/box2d.h"\n#include "platform/ui/Fine.h"\n',
        "src/world/Coin.cpp": '#include "screens/Hud.h"\n#include "core/Game.h"\n',
        "src/world/Pickup.cpp": '#include "world/Coin.h"\n#include "screens/Hud.h"\n',
        "src/screens/Hud.h": '#include "core/Game.h"\n#include "world/Coin.h"\n#include <level/Loose.h>\n',
        "src/level/Loose.h": '#include "screens/Hud.h"\n',
        "tests/platform/LooseTest.cpp": "\n",
    }
    expected = [
        "platform/Loose.h: engine file outside a room",
        "platform/physics/Body.h:1: \"platform/Log.h\" does not name a room",
        "platform/physics/Body.h:2: engine includes game code",
        "platform/scene/Thing.h:1: room scene may not include room physics",
        "core/Game.h:1: game code includes \"SDL2/SDL.h\"",
        "core/Game.h:2: game code includes \"box2d/box2d.h\"",
        "world/Pickup.cpp:2: folder world may not include folder screens above it",
        "upward.txt: world/Gone.cpp -> screens/Hud.h is no longer included",
        "level/: game folder missing from folders.txt",
        "tests/platform/LooseTest.cpp: engine test outside a room folder",
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in cases.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        faults = check(root, load_rooms(rooms_path), folders, upward)
    missing = [e for e in expected if not any(f.startswith(e) for f in faults)]
    if missing or len(faults) != len(expected):
        print("self-test failed\n expected: %s\n got: %s" % (expected, faults))
        return 1
    for f in faults:
        print("  planted and found: " + f)
    print("self-test passed: %d faults found as expected" % len(faults))
    return 0


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    rooms_path = os.path.join(here, "rooms.txt")
    if argv[1:] == ["--self-test"]:
        return self_test(rooms_path)
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..")
    faults = check(root, load_rooms(rooms_path), load_folders(os.path.join(here, "folders.txt")),
                   load_upward(os.path.join(here, "upward.txt")))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
