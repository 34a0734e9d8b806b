#!/usr/bin/env python3
"""Writes assets/items/ItemCatalog.json from the item curve below.

The catalog is data the game reads; this is where its numbers come from, so
a change of the curve is one edit here and a run of this script:

  tools/item_catalog.py                 # rewrite the shipped catalog
  tools/item_catalog.py --out FILE      # somewhere else (to try a curve with
                                        # tools/campaign.py --assets-dir)

The curve: every grade is worth GRADE_STEP times the one below it, in stats
and in coins; an upgrade adds 8 % (the game's own level formula), up to the
grade's highest level. Rings and crystals carry a small critical rate, so six
of the best at their highest level stay near half of the 100 % cap. Names
and icons are the game's own.
"""
import argparse
import json
import os

# Level-1 stats of a White1 item of each kind, before the game's scaling.
BASE = {
    "listWeapon": {"atk": 20.0, "hp": 0.0},
    "listRing": {"atk": 8.0, "hp": 0.0},
    "listShield": {"atk": 5.0, "hp": 120.0},
    "listArmor": {"atk": 0.0, "hp": 200.0},
    "listCrytal": {"atk": 10.0, "hp": 80.0},
}
# Critical rate at level 1 of the first and the last grade.
CRIT = {"listRing": (0.003, 0.004), "listCrytal": (0.0015, 0.002)}
# Each grade against the one below: stats and sale price.
GRADE_STEP = 1.14
COIN_STEP = 1.14
# The sale price of a White1 item; upgrades cost the sale price plus the
# extra of the ten-level band the item is in.
COIN_START = 100
BAND_EXTRA = [180, 400, 800, 1400]
# Highest upgrade level per grade, White1 to OrangeUltra3.
LEVEL_MAX = [10, 10, 15, 15, 20, 20, 25, 25, 25, 30, 30, 30, 35, 35, 35, 40, 40, 40, 40, 40, 40]

NAMES = {
    "listWeapon": "Sword", "listRing": "Ring", "listShield": "Shield", "listArmor": "Armor", "listCrytal": "Crystal",
}
ICONS = {
    "listWeapon": "itemWeapon", "listRing": "itemRing", "listShield": "itemShield", "listArmor": "itemArmor",
    "listCrytal": "itemCrystal",
}
GRADE_WORDS = ["Worn", "Plain", "Sturdy", "Fine", "Arcane", "Mystic", "Blazing {} I", "Blazing {} II",
               "Blazing {} III", "Inferno {} I", "Inferno {} II", "Inferno {} III", "Celestial {} I",
               "Celestial {} II", "Celestial {} III", "Solar {} I", "Solar {} II", "Solar {} III", "Radiant {} I",
               "Radiant {} II", "Radiant {} III"]
GRADES = len(LEVEL_MAX)


def scaled(level, start):
    """The game's GameManager.GetDamage: start + 8 %, then 8 % a level."""
    return start * 1.08 * 1.08 ** (level - 1)


def name_of(kind, g):
    words = GRADE_WORDS[g]
    return words.format(NAMES[kind]) if "{}" in words else "%s %s" % (words, NAMES[kind])


def record(kind, g):
    step = GRADE_STEP ** g
    atk, hp = BASE[kind]["atk"] * step, BASE[kind]["hp"] * step
    lo, hi = CRIT.get(kind, (0.0, 0.0))
    crit = lo + (hi - lo) * g / (GRADES - 1)
    level_max = LEVEL_MAX[g]
    coin = int(round(COIN_START * COIN_STEP ** g / 10.0)) * 10
    bands = []
    for b, extra in enumerate(BAND_EXTRA):
        first, last = max(2, b * 10 + 1), min(level_max, b * 10 + 10)
        if first <= last:
            bands.append({"coinUpdate": int(round(extra * COIN_STEP ** g / 10.0)) * 10, "levelMin": first,
                          "levelMax": last})
    return {"typeItemDetail": g + 1, "nameItem": name_of(kind, g), "icon": ICONS[kind],
            "atkStart": round(atk, 1), "hpStart": round(hp, 1), "critStart": round(crit, 5),
            "atkPer": round(atk * 0.08, 2), "hpPer": round(hp * 0.08, 2), "critPer": round(crit * 0.08, 6),
            "atkMax": round(scaled(level_max, atk), 1), "hpMax": round(scaled(level_max, hp), 1),
            "critMax": round(scaled(level_max, crit), 4), "levelMax": level_max, "coinStart": coin,
            "coinUpdate": bands}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "items", "ItemCatalog.json"))
    args = ap.parse_args()
    kinds = list(BASE)
    lines = ["{"]
    for i, kind in enumerate(kinds):
        lines.append('  "%s": [' % kind)
        for g in range(GRADES):
            lines.append("    " + json.dumps(record(kind, g)) + ("," if g < GRADES - 1 else ""))
        lines.append("  ]" + ("," if i < len(kinds) - 1 else ""))
    lines.append("}")
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s" % args.out)


if __name__ == "__main__":
    main()
