#!/usr/bin/env python3
"""Writes assets/skeletons/enemies/: the twenty enemy rigs, the four bosses,
their bullets and effects, and enemies_index.json, which describes each rig
(its file, stage, animations and their lengths, the loops, the anchor bones)
and, for the bosses, the animation, event and bone names their templates use.
An ordinary enemy's kind, names and numbers live in assets/enemies/enemies.json
alone; the fields below say what each rig was drawn for. Run from anywhere:

    python3 tools/skeletons/make_enemies.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import enemies_forest_desert as fd  # noqa: E402
import enemies_ice_volcano as iv  # noqa: E402
import enemy_bosses as eb  # noqa: E402
from enemy_effects import EFFECTS  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skeletons",
                                    "enemies"))

STAGES = {1: "forest", 2: "desert", 3: "ice", 4: "volcano"}

BASE = {"aniRun": "run", "aniWalk": "walk", "aniNormal": "idle", "aniAtt": "attack", "aniDie": "death",
        "posShowLostHp": "hpAnchor"}
MELEE = {"eventAtt1": "hitOn", "eventAtt2": "hitOff"}

# type -> (EnemyType value, stage, name, builder, kind, isFly, fields)
TYPES = [
    ("enemy11", 1, 1, "Forest wolf", fd.enemy11, "Enemy11", False,
     {"aniAtt": "pounce", "eventJump": "jump", "eventEndJump": "jumpEnd"}),
    ("enemy12", 2, 1, "Goblin brute", fd.enemy12, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=False, hitBoxBone="hitPoint")),
    ("enemy13", 3, 1, "Goblin slinger", fd.enemy13, "EnemyShoot", False,
     {"eventAtt1": "shoot", "eventAtt2": "", "posGun": "muzzle", "moveBullet": 0, "bullet": "bullet_arc",
      "bulletSkin": "default"}),
    ("enemy14", 4, 1, "Toadstool bomb", fd.enemy14, "EnemyBoom", False,
     {"aniAtt": "fuse", "canJump": False, "eventJump": "", "isMoveUpToDown": False, "explode": "explosion"}),
    ("enemy15", 5, 1, "Giant hornet", fd.enemy15, "EnemyCloseFight", True,
     dict(MELEE, isUseEffect=False, hitBoxBone="stinger")),
    ("enemy16", 6, 2, "Desert scorpion", fd.enemy16, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=False, hitBoxBone="stingTip")),
    ("enemy21", 7, 2, "Mummy", fd.enemy21, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=True, effectSkill="curse_wave", posCallSkill="skillPoint")),
    ("enemy22", 8, 2, "Cobra", fd.enemy22, "EnemyShoot", False,
     {"eventAtt1": "shoot", "eventAtt2": "", "posGun": "muzzle", "moveBullet": 1, "bullet": "bullet_straight",
      "bulletSkin": "default"}),
    ("enemy23", 9, 2, "Scarab bomb", fd.enemy23, "EnemyBoom", False,
     {"aniAtt": "fuse", "canJump": False, "eventJump": "", "isMoveUpToDown": True, "explode": "explosion"}),
    ("enemy31", 10, 2, "Sand wraith", fd.enemy31, "EnemyShoot", True,
     {"eventAtt1": "shoot", "eventAtt2": "", "posGun": "muzzle", "moveBullet": 0, "bullet": "bullet_arc",
      "bulletSkin": "sand"}),
    ("enemy32", 11, 3, "Yeti", iv.enemy32, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=False, hitBoxBone="hitPoint")),
    ("enemy33", 12, 3, "Frost sprite", iv.enemy33, "EnemyShoot", True,
     {"eventAtt1": "shoot", "eventAtt2": "shoot2", "posGun": "muzzle", "moveBullet": 1, "bullet": "bullet_straight",
      "bulletSkin": "frost"}),
    ("enemy41", 13, 3, "Penguin bomb", iv.enemy41, "EnemyBoom", False,
     {"aniAtt": "fuse", "canJump": True, "eventJump": "hop", "isMoveUpToDown": False, "explode": "explosion"}),
    ("enemy42", 14, 3, "Ice knight", iv.enemy42, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=True, effectSkill="ice_spike", posCallSkill="skillPoint")),
    ("enemy43", 15, 3, "Ice bat", iv.enemy43, "EnemyCloseFight", True,
     dict(MELEE, isUseEffect=False, hitBoxBone="mouth")),
    ("enemy51", 16, 4, "Fire imp", iv.enemy51, "EnemyCloseFight", False,
     dict(MELEE, isUseEffect=False, hitBoxBone="hitPoint")),
    ("enemy52", 17, 4, "Magma slime", iv.enemy52, "EnemyBoom", False,
     {"aniAtt": "fuse", "canJump": True, "eventJump": "hop", "isMoveUpToDown": False, "explode": "explosion"}),
    ("enemy53", 18, 4, "Lava golem", iv.enemy53, "EnemyShoot", False,
     {"eventAtt1": "shoot", "eventAtt2": "", "posGun": "muzzle", "moveBullet": 0, "bullet": "bullet_arc",
      "bulletSkin": "fire"}),
    ("enemy61", 19, 4, "Hellhound", iv.enemy61, "Enemy61", False,
     {"aniAtt": "leap", "aniAttack2": "bite", "eventFly": "fly", "eventFly2": "land", "eventAtt11": "hitOn",
      "eventAtt12": "hitOff", "hitBoxBone": "mouth"}),
    ("enemy62", 20, 4, "Skeleton gunner", iv.enemy62, "EnemyShoot", False,
     {"eventAtt1": "shoot", "eventAtt2": "", "posGun": "muzzle", "moveBullet": 1, "bullet": "bullet_straight",
      "bulletSkin": "fire"}),
    ("boss1", 21, 1, "Ogre chieftain", eb.boss1, "Boss1", False,
     dict(MELEE, aniSkill1="slam", isUseEffect=False, effectSkill="boss1_skill", posCallSkill="skillPoint",
          posHeal="healthBar", hitBoxBone="hitPoint", effectEvents={"eventStart": ["hit1", "hit2", "hit3"],
                                                                    "eventEnd": "hitEnd"})),
    ("boss2", 22, 2, "Jackal warlord", eb.boss2, "Boss2", False,
     dict(MELEE, aniSkill1="bladeThrow", isUseEffect=False, effectSkill="boss2_skill", posCallSkill="skillPoint",
          posHeal="healthBar", hitBoxBone="hitPoint", effectEvents={"eventCall": "hitOn"})),
    ("boss3", 23, 3, "Frost witch", eb.boss3, "Boss3", False,
     {"eventAtt1": "cast", "eventAtt2": "", "aniSkill1": "vanish", "aniSkill2": "reappear",
      "effectSkill": "boss3_skill", "posCallSkill": "skillPoint", "posSkill2": "vanishPoint", "posHeal": "healthBar",
      "bullet": "bullet_straight", "bulletSkin": "frost", "effectEvents": {"eventCall": "hitOn"}}),
    ("boss4", 24, 4, "Magma colossus", eb.boss4, "Boss4", False,
     {"eventAtt1": "strike", "eventAtt2": "", "aniSkill1": "smash", "posCallSkill": "mouth", "posHeal": "healthBar",
      "bullet": "bullet_straight", "bulletSkin": "fire", "hitBoxBone": "hitPoint", "effectSkill": "boss4_skill"}),
]

# the animation-name fields of the templates, for the durations list
ANIM_FIELDS = ("aniRun", "aniWalk", "aniNormal", "aniAtt", "aniDie", "aniAttack2", "aniSkill1", "aniSkill2")


def main():
    os.makedirs(OUT, exist_ok=True)
    index = {"stages": {}, "types": {}, "effects": {}}
    for stage, name in STAGES.items():
        index["stages"][str(stage)] = {"name": name, "enemies": [t[0] for t in TYPES if t[2] == stage and
                                                                 not t[0].startswith("boss")],
                                       "boss": next(t[0] for t in TYPES if t[2] == stage and t[0].startswith("boss"))}
    for type_name, value, stage, title, build, kind, fly, fields in TYPES:
        rig = build()
        rig.write(os.path.join(OUT, type_name + ".json"))
        entry = {"enemyType": value, "name": title, "stage": stage, "skeleton": "enemies/" + type_name,
                 "file": "enemies/%s.json" % type_name, "kind": kind, "isFly": fly}
        entry.update(BASE)
        entry.update(fields)
        for f in ANIM_FIELDS:
            if entry.get(f):
                assert entry[f] in rig.anims, (type_name, f, entry[f])
        entry["durations"] = {entry[f]: anim_duration(rig.anims[entry[f]]) for f in ANIM_FIELDS if entry.get(f)}
        entry["bones"] = sorted(b["name"] for b in rig.bones if b["name"] in
                                {entry.get(k) for k in ("posShowLostHp", "posGun", "posCallSkill", "posHeal", "posSkill2",
                                                        "hitBoxBone")})
        if not type_name.startswith("boss"):
            loops = [entry["aniNormal"], entry["aniWalk"]] + ([] if entry.get("canJump") else [entry["aniRun"]])
            entry = {k: entry[k] for k in ("enemyType", "name", "stage", "skeleton", "file", "durations", "bones")}
            entry["loops"] = loops
        index["types"][type_name] = entry
    for name, (build, anim, loop, use) in EFFECTS.items():
        rig = build()
        rig.write(os.path.join(OUT, name + ".json"))
        index["effects"][name] = {"skeleton": "enemies/" + name, "file": "enemies/%s.json" % name, "nameAni": anim,
                                  "isLoop": loop, "duration": anim_duration(rig.anims[anim]),
                                  "skins": sorted(rig.skins), "events": sorted({e["name"] for e in rig.anims[anim].events}),
                                  "use": use}
    with open(os.path.join(OUT, "enemies_index.json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
    print("wrote", OUT)


def anim_duration(a):
    """Seconds of one play-through, as the loader counts it."""
    last = a.duration or 0.0
    for bone in a.bones.values():
        for keys in bone.values():
            last = max(last, keys[-1]["time"])
    for slot in a.slots.values():
        for keys in slot.values():
            last = max(last, keys[-1]["time"])
    for e in a.events:
        last = max(last, e["time"])
    return round(last, 4)


if __name__ == "__main__":
    main()
