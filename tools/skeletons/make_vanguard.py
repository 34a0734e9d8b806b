#!/usr/bin/env python3
"""Writes assets/skeletons/hero_vanguard.json: the spear lancer.

Tall, in silver plate over royal blue, a plumed helm, a long spear in the near
hand and a round shield on the far arm. Lunging thrusts, a smoke dash, a
thrown shield that flies back, a hurled spear and a final overhead strike.

    python3 tools/skeletons/make_vanguard.py
"""
import herobody as hb
from rigkit import Rig, aim, gait_keys, grad, posed

PAL = {
    "tunic": ("#1f3a8a", "#3b62c9"), "plate": ("#8d99a8", "#eef2f7"), "pants": ("#242a44", "#39416a"),
    "boots": ("#3b4352", "#6a7588"), "skin": ("#dba37c", "#f2c9a6"), "plume": ("#b3201f", "#f0463a"),
    "gold": ("#b8861f", "#f6d36a"), "shaft": ("#5a3a22", "#8c6038"), "steel": ("#8fa0b4", "#f4f8fc"),
    "belt": "#2a2f44",
}
P = hb.props(hip=0.98, leg1=0.45, leg2=0.43, spine=0.23, chest=0.26, torsoW=0.34, chestW=0.44, armT=0.125,
             foreT=0.115, legT=0.155, shinT=0.14, headW=0.34, headH=0.36)

GUARD = {"spine": -3, "chest": 0, "head": 0, "armR1": 30, "armR2": 70, "handR": -10, "armL1": 50, "armL2": 50,
         "handL": 0, "legR1": 14, "legR2": -10, "footR": -4, "legL1": -16, "legL2": -6, "footL": 20,
         "plume": 0, "hip@t": (0, 0)}


def build():
    r = Rig(outline_width=0.022)
    hb.skeleton(r, P)
    r.bone("spear", "handR", 0.03, 0, 90, 1.2)
    r.bone("shield", "handL", 0.04, 0, 0, 0.2)
    r.bone("plume", "head", -0.04, 0.4, 160, 0.3)
    r.bone("fxSpearTip", "spear", 1.2, 0)
    r.bone("fxShield", "shield", 0.06, 0)
    r.bone("fxSpear", "spear", 0.3, 0)
    # smoke and the final strike both rise a short step ahead of the feet
    r.bone("fxFront", "root", 0.6, 0.1)

    k = hb.BACK
    r.slot("plume", "plume", {"plume": r.taper("plume", 0.34, 0.14, 0.04, gradient=grad(PAL["plume"]))})
    hb.arm_slots(r, P, "L", PAL["tunic"], PAL["plate"], glove=PAL["plate"], k=k, sleeve_len=1.2)
    hb.leg_slots(r, P, "L", PAL["pants"], PAL["boots"], k=k, boot_top=True)
    hb.leg_slots(r, P, "R", PAL["pants"], PAL["boots"], boot_top=True)
    hb.torso_slots(r, P, PAL["tunic"], PAL["pants"], belt=PAL["belt"], trim=PAL["gold"][1])
    r.slot("tabard", "hip", {"tabard": r.poly("hip", [(-0.12, 0.0), (0.16, 0.0), (0.14, -0.32), (0.0, -0.38),
                                                       (-0.1, -0.3)], gradient=grad(PAL["tunic"]))})
    r.slot("cuirass", "chest", {"cuirass": [
        r.poly("chest", [(-0.19, -0.02), (0.2, -0.02), (0.25, 0.16), (0.18, 0.29), (-0.16, 0.29), (-0.22, 0.16)],
               gradient=grad(PAL["plate"])),
        r.poly("chest", [(0.0, 0.02), (0.05, 0.02), (0.06, 0.24), (0.01, 0.24)], fill=PAL["gold"][1],
               outline=False),
    ]})
    hb.head_slots(r, P, PAL["skin"])
    hb.eye_slot(r, P)
    r.slot("helm", "head", {"helm": [
        r.poly("head", [(-0.19, 0.06), (-0.21, 0.26), (-0.12, 0.37), (0.04, 0.41), (0.16, 0.36), (0.21, 0.26),
                        (0.21, 0.22), (0.03, 0.22), (0.0, 0.08), (-0.08, 0.02)], gradient=grad(PAL["plate"])),
        r.poly("head", [(0.04, 0.25), (0.22, 0.25), (0.22, 0.23), (0.04, 0.22)], fill=PAL["gold"][1],
               outline=False),
        r.poly("head", [(-0.04, 0.38), (0.06, 0.41), (0.08, 0.46), (-0.06, 0.43)], fill=PAL["gold"][1]),
    ]})
    shield = [
        r.ellipse("shield", *r.along("shield", 0.06), 0.52, 0.52, gradient=grad(PAL["plate"])),
        r.ellipse("shield", *r.along("shield", 0.06), 0.4, 0.4, gradient=grad(PAL["tunic"]), outline=False),
        r.ellipse("shield", *r.along("shield", 0.06), 0.14, 0.14, gradient=grad(PAL["gold"])),
    ]
    spear = [
        r.rect("spear", *r.along("spear", 0.3), 1.7, 0.05, rotation=r.world["spear"], radius=0.02,
               gradient=grad(PAL["shaft"])),
        r.local_poly("spear", [(1.12, -0.055), (1.32, -0.05), (1.52, 0.0), (1.32, 0.05), (1.12, 0.055)],
                     gradient={"colors": list(PAL["steel"]), "from": [1.3, -0.05], "to": [1.3, 0.05]}),
        r.rect("spear", *r.along("spear", 1.1), 0.06, 0.16, rotation=r.world["spear"], radius=0.02,
               fill=PAL["gold"][1]),
        r.local_poly("spear", [(1.06, 0.0), (0.92, 0.12), (0.86, 0.1), (0.98, 0.0)], fill=PAL["plume"][1]),
        r.rect("spear", *r.along("spear", -0.55), 0.08, 0.08, rotation=r.world["spear"], radius=0.02,
               fill=PAL["gold"][0]),
    ]
    r.slot("spear", "spear", {"spear": spear})
    r.slot("shield", "shield", {"shield": shield})
    hb.arm_slots(r, P, "R", PAL["tunic"], PAL["plate"], glove=PAL["plate"], sleeve_len=1.2)
    r.slot("pauldron", "armR1", {"pauldron": r.ellipse("armR1", 0.0, -0.04, 0.24, 0.18, gradient=grad(PAL["plate"]))})
    return r


R = build()


def sway(keys, amp=10, loop=False):
    """The plume trails the head's motion a little."""
    for i, key in enumerate(keys):
        s = 1 if i % 2 == 0 or (loop and i == len(keys) - 1) else -1
        key[1].setdefault("plume", s * amp)
    return keys


THRUST = {"armR1": 90, "armR2": 0, "_aim": -3}


def point_spear(pose):
    """Keys may give the spear's world angle instead of the wrist's."""
    angle = pose.pop("_aim", None)
    if angle is not None:
        aim(R, pose, "spear", angle, "handR")
    return pose


def attacks():
    a = {}
    a["atk1"] = posed(sway([
        (0, {}),
        (0.12, {"armR1": 60, "armR2": 60, "handR": -60, "spine": 8, "hip@t": (-0.06, -0.02), "armL1": 70,
                "legR1": 8, "legL1": -12}, "cubicIn"),
        (0.22, {**THRUST, "spine": -12, "chest": -6, "hip@t": (0.16, -0.05), "armL1": 20, "armL2": 60,
                "legR1": 36, "legR2": -20, "footR": -14, "legL1": -28, "footL": 30}, "quadOut"),
        (0.32, {"armR1": 84, "armR2": 10, "_aim": -2, "hip@t": (0.14, -0.04), "spine": -8}),
        (0.5, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.12, "eventStart"), (0.26, "eventCall"), (0.3, "eventEnd")])
    # wide sweeping cut with the spear head
    a["atk2"] = posed(sway([
        (0, {}),
        (0.12, {"armR1": 160, "armR2": 20, "handR": 20, "spine": 10, "chest": 6, "head": -6, "hip@t": (-0.04, 0),
                "armL1": 40}, "cubicIn"),
        (0.24, {"armR1": 40, "armR2": 0, "handR": -50, "spine": -14, "chest": -8, "head": 10,
                "hip@t": (0.12, -0.06), "legR1": 38, "legR2": -24, "footR": -14, "legL1": -28, "footL": 32,
                "armL1": 70}, "quadOut"),
        (0.34, {"armR1": 34, "handR": -44, "spine": -10}),
        (0.52, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.12, "eventStart"), (0.28, "eventCall"), (0.32, "eventEnd")])
    # leap and drive the spear down ahead
    a["atk3"] = posed(sway([
        (0, {}),
        (0.16, {"hip@t": (0, -0.14), "armR1": 150, "armR2": 60, "handR": 40, "spine": -14, "legR1": 44,
                "legR2": -70, "footR": 24, "legL1": 6, "legL2": -60, "footL": 50}, "cubicOut"),
        (0.3, {"hip@t": (0.2, 0.34), "armR1": 170, "armR2": 10, "handR": 30, "spine": 10, "legR1": 50, "legR2": -90,
               "legL1": -10, "legL2": -60, "footR": 0, "footL": 10}, "quadIn"),
        (0.42, {"hip@t": (0.4, -0.14), "armR1": 80, "armR2": 0, "_aim": -38, "spine": -26, "chest": -10,
                "head": 18, "legR1": 60, "legR2": -50, "footR": -14, "legL1": -30, "legL2": -30, "footL": 40},
         "quadOut"),
        (0.6, {"hip@t": (0.38, -0.12), "_aim": -36, "spine": -24}),
        (0.8, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.34, "eventStart"), (0.44, "eventCall"), (0.5, "eventEnd")])
    return a


def skills():
    a = {}
    low = {**THRUST, "spine": -30, "chest": -8, "head": 24, "hip@t": (0.2, -0.16), "legR1": 60, "legR2": -40,
           "footR": -10, "legL1": -44, "legL2": -20, "footL": 40, "armL1": 70, "armL2": 40}
    a["skill1"] = posed(sway([
        (0, {}),
        (0.14, {"hip@t": (-0.06, -0.14), "spine": -16, "armR1": 50, "armR2": 50, "handR": -50, "legR1": 40,
                "legR2": -60, "footR": 20, "legL1": -6, "legL2": -50, "footL": 44}, "cubicIn"),
        (0.22, {**low}, "quadOut"),
        (0.46, {"hip@t": (0.24, -0.16), "spine": -28, "_aim": 0}),
        (0.56, {"hip@t": (0.16, -0.08), "spine": -12, "head": 8}, "quadOut"),
        (0.75, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.16, "eventStart"), (0.5, "eventEnd")])
    # skill 2: the shield thrown like a discus; the arm waits for it
    gone = {"shield": {"attachment": [(0, "shield"), (0.24, "")]}}
    a["skill2"] = posed(sway([
        (0, {}),
        (0.14, {"armL1": -40, "armL2": 80, "handL": 20, "spine": 12, "chest": 10, "head": -6, "hip@t": (-0.06, -0.02),
                "legR1": 6, "legL1": -20}, "cubicIn"),
        (0.24, {"armL1": 100, "armL2": 0, "handL": 0, "spine": -12, "chest": -8, "head": 6, "hip@t": (0.1, -0.04),
                "legR1": 34, "legR2": -20, "legL1": -26, "footL": 30}, "quadOut"),
        (0.4, {"armL1": 90, "armL2": 10, "spine": -6, "hip@t": (0.08, -0.03)}),
        (0.6, {"armL1": 84, "armL2": 20, "spine": -4, "hip@t": (0.05, -0.02)}),
    ]), GUARD, ik=point_spear, events=[(0.24, "eventStart")], slots=gone)
    a["skill2Catch"] = posed(sway([
        (0, {"armL1": 84, "armL2": 20, "spine": -4, "hip@t": (0.05, -0.02)}),
        (0.08, {"armL1": 70, "armL2": 40, "spine": 8, "hip@t": (-0.06, -0.05), "legL1": -22}, "quadOut"),
        (0.24, {"armL1": 56, "armL2": 50, "spine": 0, "hip@t": (0, -0.02)}),
        (0.42, {"_base": True}),
    ]), GUARD, ik=point_spear)
    # skill 3: a javelin throw; a fresh spear is drawn back into the hand
    a["skill3"] = posed(sway([
        (0, {}),
        (0.2, {"armR1": 150, "armR2": 50, "handR": -60, "spine": 16, "chest": 8, "head": -8, "armL1": 90,
               "armL2": 10, "hip@t": (-0.1, -0.04), "legR1": 0, "legL1": -26, "footL": 30}, "cubicIn"),
        (0.3, {"armR1": 110, "armR2": 0, "handR": -90, "spine": -16, "chest": -8, "head": 8, "armL1": -20,
               "hip@t": (0.14, -0.06), "legR1": 36, "legR2": -24, "legL1": -30}, "quadOut"),
        (0.46, {"armR1": 60, "armR2": 10, "handR": -30, "spine": -10, "hip@t": (0.1, -0.04)}),
        (0.7, {"armR1": 34, "armR2": 60, "handR": -10, "spine": -4}),
        (0.9, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.3, "eventStart")],
        slots={"spear": {"attachment": [(0, "spear"), (0.3, ""), (0.6, "spear")],
                         "color": [(0, "#ffffffff"), (0.6, "#ffffff00"), (0.8, "#ffffffff")]}})
    # skill 4: the spear raised high blazes, then comes down in the final strike
    a["skill4"] = posed(sway([
        (0, {}),
        (0.24, {"armR1": 178, "armR2": 0, "handR": 0, "spine": 10, "chest": 8, "head": -16, "armL1": 120,
                "armL2": 20, "hip@t": (0, 0.04), "legR1": 22, "legL1": -22}, "quadOut"),
        (0.48, {"armR1": 184, "spine": 14, "head": -20, "hip@t": (0, 0.06)}, "cubicIn"),
        (0.58, {"armR1": 70, "armR2": 0, "_aim": -30, "spine": -30, "chest": -10, "head": 22, "armL1": 40,
                "hip@t": (0.2, -0.18), "legR1": 60, "legR2": -60, "footR": 0, "legL1": -30, "legL2": -40,
                "footL": 50}, "quadOut"),
        (0.85, {"hip@t": (0.18, -0.16), "_aim": -28, "spine": -26}),
        (1.1, {"_base": True}),
    ]), GUARD, ik=point_spear, events=[(0.56, "eventStart"), (0.6, "eventCall")])
    return a


def main():
    a = {}
    a["idle"] = posed(sway(hb.idle(GUARD, extra={"armL2": 4, "armR2": -4}), loop=True), GUARD, loop=True)
    a["walk"] = posed(sway(gait_keys(0.8, (26, 56, 6, 10), bob=0.03, lean=-5,
                                     swing={"armR1": (30, 8, 2), "armL1": (50, 6, 0)}), loop=True), GUARD, loop=True)
    a.update(attacks())
    a.update(skills())
    dk, ds = hb.death(GUARD)
    a["death"] = posed(sway(dk), GUARD, slots=ds)
    a["appear"] = posed(sway(hb.drop_in(GUARD, height=2.6, extra={4: {"armR1": 90, "armR2": 80, "handR": -80}})),
                        GUARD)
    R.save("hero_vanguard", a)


if __name__ == "__main__":
    main()
