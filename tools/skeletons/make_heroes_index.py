#!/usr/bin/env python3
"""Writes assets/skeletons/heroes_index.json: what each hero's object template
needs from its skeleton (animation and event names, spawn-point bones, the
effect skeleton of every skill template) and what each effect skeleton plays.

It checks every name against the generated skeleton files, so run it after the
make_*.py generators:

    python3 tools/skeletons/make_heroes_index.py
"""
import json
import os
import sys

from rigkit import ASSETS

EVENTS = {"eventStart": "eventStart", "eventEnd": "eventEnd", "eventCall": "eventCall", "eventSlow": "eventSlow"}
BASE = {"aniNormal": "idle", "aniMove": "walk", "atk1": "atk1", "atk2": "atk2", "atk3": "atk3", "aniDie": "death",
        "aniStart": "appear"}


def skills(first_type, names):
    return [{"skillType": first_type + i, "nameSkill": n} for i, n in enumerate(names)]


HEROES = {
    "Tempest": {
        "skeleton": "hero_tempest.json", **BASE,
        "aniSkill": skills(0, [["skill1", "skill1Catch"], ["skill2Start", "skill2Loop", "skill2End"], ["skill3"],
                               ["skill4"]]),
        **EVENTS, "eventCallSkill4": "eventCallSkill4",
        "posCallEffectSkill": ["fxBlade", "fxStorm", "fxStrike", "fxLightning", "fxCloud"],
        "listObjectSkill": ["fx_tempest_blade", "fx_tempest_storm", "fx_tempest_strike", "fx_tempest_lightning",
                            "fx_tempest_cloud"],
        "extraEffects": {"catch": "fx_tempest_catch"},
    },
    "Titan": {
        "skeleton": "hero_titan.json", **BASE,
        "aniSkill": skills(4, [["skill1"], ["skill2"], ["skill3"], ["skill4"]]),
        **EVENTS, "eventMoveUp": "eventMoveUp", "eventMoveBack": "eventMoveBack",
        "posCallEffectSkill": ["fxAura", "fxSlam"],
        "listObjectSkill": ["fx_titan_aura"],
        "extraEffects": {"slam": "fx_titan_shockwave"},
    },
    "Archer": {
        "skeleton": "hero_archer.json", **BASE,
        "aniSkill": skills(8, [["skill1"], ["skill2"], ["skill3"], ["skill4"]]),
        **EVENTS,
        "posCallEffectSkill": ["fxArrow"] * 7,
        "bulletAtk": "fx_archer_arrow",
        "listObjectSkill": ["fx_archer_bomb_arrow", "fx_archer_fire_arrow", "fx_archer_arrow", "fx_archer_heavy"],
        "extraEffects": {"bombArrowBoomb": "fx_explosion", "effectArea": "fx_archer_area"},
    },
    "Blaster": {
        "skeleton": "hero_blaster.json", **BASE,
        "aniSkill": skills(16, [["skill1"], ["skill2"], ["skill3"], ["skill4"]]),
        **EVENTS, "eventStartRotate": "eventStartRotate", "eventEndRotate": "eventEndRotate",
        "posCallEffectSkill": ["fxFlame", "fxBeamFront", "fxBeamBack", "fxPod1", "fxPod2", "fxPod3", "fxBlast",
                               "muzzleTop", "muzzleBot", "muzzleTop", "muzzleBot"],
        "bulletAtk": "fx_blaster_shot", "bulletSkill3": "fx_blaster_missile",
        "listObjectSkill": ["fx_blaster_blast"],
        "extraEffects": {"flameBox": "fx_blaster_flame", "beam": "fx_blaster_beam"},
    },
    "Vanguard": {
        "skeleton": "hero_vanguard.json", **BASE,
        "aniSkill": skills(12, [["skill1"], ["skill2", "skill2Catch"], ["skill3"], ["skill4"]]),
        **EVENTS,
        "posCallEffectSkill": ["fxSpearTip", "fxShield", "fxSpear", "fxFront"],
        "listObjectSkill": ["fx_vanguard_shield", "fx_vanguard_spear", "fx_vanguard_strike"],
        "extraEffects": {"smoke": "fx_vanguard_smoke"},
    },
}

# effect skeleton -> what its component plays: nameAni (looping or once), and the
# event names the component reacts to ("eventCall" switches the collider on,
# "eventBoomb" explodes)
EFFECTS = {
    "fx_tempest_blade": {"nameAni": "spin", "isLoop": True},
    "fx_tempest_catch": {"nameAni": "flash"},
    "fx_tempest_storm": {"nameAni": "loop", "isLoop": True, "intro": "start"},
    "fx_tempest_strike": {"nameAni": "strike", "eventCall": "eventCall"},
    "fx_tempest_cloud": {"nameAni": "gather"},
    "fx_tempest_lightning": {"nameAni": "strike", "eventCall": "eventCall"},
    "fx_titan_shockwave": {"nameAni": "wave", "eventCall": "eventCall"},
    "fx_titan_aura": {"nameAni": "loop", "isLoop": True, "intro": "start"},
    "fx_archer_arrow": {"nameAni": "fly", "isLoop": True},
    "fx_archer_bomb_arrow": {"nameAni": "fly", "isLoop": True},
    "fx_archer_fire_arrow": {"nameAni": "fly", "isLoop": True},
    "fx_archer_area": {"nameAni": "burn", "isLoop": True},
    "fx_archer_heavy": {"nameAni": "fly", "isLoop": True},
    "fx_blaster_shot": {"nameAni": "fly", "isLoop": True},
    "fx_blaster_flame": {"nameAni": "burn", "isLoop": True},
    "fx_blaster_beam": {"nameAni": "beam", "isLoop": True},
    "fx_blaster_missile": {"nameAni": "fly", "isLoop": True},
    "fx_blaster_blast": {"nameAni": "blast", "eventCall": "eventCall"},
    "fx_vanguard_smoke": {"nameAni": "puff"},
    "fx_vanguard_shield": {"nameAni": "spin", "isLoop": True},
    "fx_vanguard_spear": {"nameAni": "fly", "isLoop": True},
    "fx_vanguard_strike": {"nameAni": "strike", "eventCall": "eventCall"},
    "fx_explosion": {"nameAni": "explode"},
    "fx_hit_spark": {"nameAni": "spark"},
    "fx_ice": {"nameAni": "freezeBreak", "freeze": "freeze", "break": "break"},
}


# event fields a hero's class never reacts to (the template still names them)
UNUSED = {"Tempest": ("eventSlow",), "Archer": ("eventEnd",), "Blaster": ("eventSlow",), "Vanguard": ("eventSlow",)}


def load(stem):
    path = os.path.join(ASSETS, stem if stem.endswith(".json") else stem + ".json")
    with open(path) as f:
        return json.load(f)


def check():
    problems = []
    effects_needed = set()
    for hero, h in HEROES.items():
        doc = load(h["skeleton"])
        anims = doc["animations"]
        bones = {b["name"] for b in doc["bones"]}
        names = [h[k] for k in BASE] + [n for s in h["aniSkill"] for n in s["nameSkill"]]
        problems += ["%s: no animation %s" % (hero, n) for n in names if n not in anims]
        problems += ["%s: no bone %s" % (hero, b) for b in h["posCallEffectSkill"] if b not in bones]
        fired = {e["name"] for a in anims.values() for e in a.get("events", [])}
        for field, value in h.items():
            if field.startswith("event") and field not in UNUSED.get(hero, ()) and value not in fired:
                problems.append("%s: event %s never fires" % (hero, value))
        for v in list(h["listObjectSkill"]) + list(h.get("extraEffects", {}).values()) + \
                [h[k] for k in ("bulletAtk", "bulletSkill3") if k in h]:
            effects_needed.add(v)
    for e in sorted(effects_needed - set(EFFECTS)):
        problems.append("effect %s is used but not described" % e)
    for stem, e in EFFECTS.items():
        doc = load(stem)
        for k in ("nameAni", "intro", "freeze", "break"):
            if k in e and e[k] not in doc["animations"]:
                problems.append("%s: no animation %s" % (stem, e[k]))
        for k in ("eventCall", "eventBoomb"):
            if k in e and all(ev["name"] != e[k] for ev in doc["animations"][e["nameAni"]].get("events", [])):
                problems.append("%s: %s does not fire %s" % (stem, e["nameAni"], e[k]))
    return problems


def main():
    problems = check()
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    out = {"heroes": HEROES,
           "effects": {stem: {"skeleton": stem + ".json", **e} for stem, e in EFFECTS.items()}}
    path = os.path.join(ASSETS, "heroes_index.json")
    with open(path, "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
