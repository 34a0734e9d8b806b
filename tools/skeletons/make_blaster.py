#!/usr/bin/env python3
"""Writes assets/skeletons/hero_blaster.json: the armoured gunner.

White-and-orange plate over a dark suit, a round visored helmet, a backpack
with three missile pods and two beam emitters, and a two-handed blaster with
an over-under pair of muzzles (the far hand holds the foregrip by IK).

    python3 tools/skeletons/make_blaster.py
"""
import herobody as hb
from rigkit import Rig, aim, gait_keys, grad, grip, posed

PAL = {
    "armor": ("#b9c0ca", "#f4f7fb"), "accent": ("#c2521c", "#ff8a3d"), "suit": ("#262b36", "#414a5c"),
    "boots": ("#2a2f3a", "#4b5468"), "visor": ("#1f8fb8", "#8ff0ff"), "gun": ("#32363f", "#6b7280"),
    "coil": "#6ff5ff", "skin": ("#d9a07a", "#f0c6a2"), "flash": "#fff3a0", "pod": ("#8a2a18", "#e0552c"),
}
P = hb.props(torsoW=0.36, chestW=0.46, armT=0.14, foreT=0.13, legT=0.17, shinT=0.16, headW=0.4, headH=0.4,
             hand=0.14, foot=1.15)

GUARD = {"spine": -4, "chest": 0, "head": 0, "armR1": 30, "armR2": 64, "handR": 0, "legR1": 16, "legR2": -10,
         "footR": -6, "legL1": -16, "legL2": -6, "footL": 22, "hip@t": (0, 0)}


def build():
    r = Rig(outline_width=0.024)
    hb.skeleton(r, P)
    r.bone("gun", "handR", 0.03, 0.0, 90, 0.95)
    r.bone("gripL", "gun", 0.42, -0.07)
    r.bone("muzzleTop", "gun", 0.95, 0.06)
    r.bone("muzzleBot", "gun", 0.95, -0.07)
    r.bone("pack", "chest", 0.1, 0.16, 0, 0.3)
    # the flame box sits just past the muzzles; the big blast a little further
    r.bone("fxFlame", "gun", 1.3, 0)
    r.bone("fxBlast", "gun", 1.2, 0)
    r.bone("fxBeamFront", "pack", 0.44, 0.0)
    r.bone("fxBeamBack", "pack", 0.44, 0.06)
    for i, (x, y) in enumerate(((0.32, 0.16), (0.22, 0.16), (0.12, 0.16)), 1):
        r.bone("fxPod%d" % i, "pack", x, y)

    k = hb.BACK
    r.slot("pack", "pack", {"pack": [
        r.rect("pack", -0.06, 0.1, 0.24, 0.5, radius=0.06, gradient=grad(PAL["armor"], 0.85)),
        r.rect("pack", -0.16, 0.2, 0.14, 0.32, radius=0.05, gradient=grad(PAL["pod"])),
        r.ellipse("pack", -0.16, 0.3, 0.09, 0.05, fill="#1b1726", outline=False),
        r.ellipse("pack", -0.16, 0.2, 0.09, 0.05, fill="#1b1726", outline=False),
        r.ellipse("pack", -0.16, 0.1, 0.09, 0.05, fill="#1b1726", outline=False),
        r.rect("pack", -0.02, 0.38, 0.08, 0.14, radius=0.03, fill=PAL["accent"][1]),
        r.ellipse("pack", -0.02, 0.45, 0.1, 0.07, fill=PAL["coil"]),
    ]})
    hb.arm_slots(r, P, "L", PAL["suit"], PAL["suit"], glove=PAL["armor"], k=k)
    hb.leg_slots(r, P, "L", PAL["suit"], PAL["boots"], k=k, boot_top=True)
    hb.leg_slots(r, P, "R", PAL["suit"], PAL["boots"], boot_top=True)
    r.slot("kneeR", "legR2", {"kneeR": r.ellipse("legR2", *r.along("legR2", 0.02), 0.17, 0.15,
                                                  gradient=grad(PAL["armor"]))})
    hb.torso_slots(r, P, PAL["suit"], PAL["suit"],
                   chest_shape=[(-0.2, -0.02), (0.2, -0.02), (0.26, 0.18), (0.2, 0.28), (-0.18, 0.28), (-0.24, 0.18)])
    r.slot("plate", "chest", {"plate": [
        r.poly("chest", [(-0.14, 0.02), (0.2, 0.0), (0.25, 0.18), (0.16, 0.27), (-0.12, 0.26), (-0.18, 0.14)],
               gradient=grad(PAL["armor"])),
        r.poly("chest", [(0.02, 0.06), (0.22, 0.05), (0.24, 0.14), (0.04, 0.15)], fill=PAL["accent"][1]),
        r.ellipse("chest", 0.12, 0.2, 0.07, 0.07, fill=PAL["coil"]),
    ]})
    r.slot("belt", "spine", {"belt": r.rect("spine", 0, 0.0, 0.38, 0.08, radius=0.02, gradient=grad(PAL["accent"]))})
    hb.head_slots(r, P, PAL["skin"], nose=False)
    r.slot("helmet", "head", {"helmet": [
        r.ellipse("head", 0.0, 0.18, 0.44, 0.44, gradient=grad(PAL["armor"])),
        r.poly("head", [(-0.2, 0.26), (0.06, 0.36), (0.14, 0.33), (-0.18, 0.2)], fill=PAL["accent"][1],
               outline=False),
        r.rect("head", -0.18, 0.1, 0.08, 0.16, radius=0.03, fill=PAL["accent"][0]),
    ]})
    r.slot("eye", "head", {
        "eye": r.poly("head", [(0.04, 0.12), (0.2, 0.1), (0.23, 0.2), (0.2, 0.26), (0.05, 0.26)],
                      gradient=grad(PAL["visor"])),
        "eyeClosed": r.poly("head", [(0.04, 0.12), (0.2, 0.1), (0.23, 0.2), (0.2, 0.26), (0.05, 0.26)],
                            fill="#24303c"),
    })
    gun = [
        r.local_poly("gun", [(-0.05, -0.05), (0.05, -0.22), (0.14, -0.22), (0.1, -0.04)], fill=PAL["gun"][0]),
        r.local_poly("gun", [(-0.22, -0.06), (0.55, -0.12), (0.62, 0.1), (-0.2, 0.1), (-0.28, 0.02)],
                     gradient={"colors": list(PAL["gun"]), "from": [0, -0.1], "to": [0, 0.1]}),
        r.local_poly("gun", [(0.5, 0.02), (0.95, 0.02), (0.95, 0.1), (0.5, 0.1)], gradient=grad(PAL["gun"])),
        r.local_poly("gun", [(0.5, -0.11), (0.95, -0.11), (0.95, -0.03), (0.5, -0.03)], gradient=grad(PAL["gun"])),
        r.local_poly("gun", [(0.1, 0.04), (0.44, 0.03), (0.44, 0.07), (0.1, 0.08)], fill=PAL["accent"][1],
                     outline=False),
        r.local_poly("gun", [(0.62, 0.12), (0.86, 0.12), (0.86, -0.13), (0.62, -0.13)], fill=PAL["accent"][0]),
        r.local_poly("gun", [(0.16, -0.08), (0.4, -0.09), (0.4, -0.04), (0.16, -0.03)], fill=PAL["coil"],
                     outline=False),
    ]
    r.slot("gun", "gun", {"gun": gun, "gunHot": gun + [
        r.local_poly("gun", [(0.12, -0.1), (0.58, -0.13), (0.62, 0.12), (0.12, 0.1)], fill=PAL["coil"] + "88",
                     outline=False)]})
    star = [(0.0, 0.0), (0.12, 0.05), (0.24, 0.0), (0.12, -0.05)]
    r.slot("flashTop", "muzzleTop", {"flash": r.local_poly("muzzleTop", star, fill=PAL["flash"], outline=False)},
           setup="")
    r.slot("flashBot", "muzzleBot", {"flash": r.local_poly("muzzleBot", star, fill=PAL["flash"], outline=False)},
           setup="")
    hb.arm_slots(r, P, "R", PAL["suit"], PAL["suit"], glove=PAL["armor"])
    r.slot("shoulder", "armR1", {"shoulder": [
        r.ellipse("armR1", 0.0, -0.04, 0.28, 0.22, gradient=grad(PAL["armor"])),
        r.rect("armR1", 0.0, -0.1, 0.2, 0.05, radius=0.02, fill=PAL["accent"][1], outline=False),
    ]})
    return r


R = build()
HOLD = grip(R, "handR", "gripL", bend=-1.0, hand_offset=-90)
aim(R, GUARD, "gun", 12, "handR")
HOLD(GUARD)


def gun_at(angle):
    return {"_aim": ("gun", angle)}


def flash(slot, t):
    return {slot: {"attachment": [(0, ""), (t, "flash"), (t + 0.06, "")]}}


def shot(muzzle, dur=0.36, fire=0.1, chain=0.2, kick=0.06, extra_events=()):
    aimed = {"armR1": 70, "armR2": 24, **gun_at(0), "spine": -2, "legR1": 20, "legL1": -20, "footL": 26}
    keys = [
        (0, {}),
        (fire - 0.04, {**aimed}, "quadOut"),
        (fire, {"hip@t": (0, -0.01)}),
        (fire + 0.05, {**gun_at(10), "armR2": 30, "hip@t": (-kick, -0.02), "spine": 6, "head": -4}, "quadOut"),
        (fire + 0.14, {**gun_at(2), "armR2": 25, "hip@t": (-kick * 0.6, -0.01), "spine": 0, "head": 0}),
        (dur, {"_base": True}),
    ]
    return posed(keys, GUARD, events=[(fire, "eventStart"), (chain, "eventCall")] + list(extra_events),
                 slots=flash(muzzle, fire), ik=HOLD)


def main():
    a = {}
    a["idle"] = posed([
        (0, {}), (0.5, {"hip@t": (0, -0.02), "spine": -7, "chest": 2, "head": -2, **gun_at(8), "legR1": 18,
                        "legR2": -16, "legL1": -14, "legL2": -12}),
        (1.0, {"head": 2, **gun_at(9)}), (1.4, {"_base": True}),
    ], GUARD, loop=True, ik=HOLD)
    a["walk"] = posed(gait_keys(0.8, (24, 52, 8, 10), bob=0.035, lean=-6,
                                extra=lambda i: {**gun_at(12 + (3 if i % 2 else 0))}), GUARD, loop=True, ik=HOLD)
    a["atk1"] = shot("flashTop")
    a["atk2"] = shot("flashBot")
    # the third shot alternates muzzles in code; the art flashes both
    a["atk3"] = posed([
        (0, {}),
        (0.08, {"armR1": 74, "armR2": 20, **gun_at(0), "spine": -6, "hip@t": (0.04, -0.06), "legR1": 30,
                "legR2": -30, "legL1": -24, "footL": 30}, "quadOut"),
        (0.14, {"hip@t": (0.04, -0.07)}),
        (0.2, {**gun_at(16), "armR2": 34, "hip@t": (-0.12, -0.04), "spine": 10, "head": -6}, "quadOut"),
        (0.36, {**gun_at(4), "hip@t": (-0.08, -0.02), "spine": 2, "head": 0}),
        (0.55, {"_base": True}),
    ], GUARD, events=[(0.14, "eventStart"), (0.24, "eventCall")],
        slots={**flash("flashTop", 0.14), **flash("flashBot", 0.14)}, ik=HOLD)
    # skill 1: the gun thrust forward, a point-blank blast of fire
    a["skill1"] = posed([
        (0, {}),
        (0.14, {"armR1": 40, "armR2": 60, **gun_at(20), "spine": 8, "hip@t": (-0.06, -0.04)}, "cubicIn"),
        (0.22, {"armR1": 84, "armR2": 6, **gun_at(-4), "spine": -14, "hip@t": (0.12, -0.08), "legR1": 36,
                "legR2": -30, "legL1": -26, "footL": 34}, "quadOut"),
        (0.36, {**gun_at(-2), "hip@t": (0.1, -0.07)}),
        (0.52, {**gun_at(2), "hip@t": (0.08, -0.06)}),
        (0.8, {"_base": True}),
    ], GUARD, events=[(0.22, "eventStart"), (0.52, "eventEnd")],
        slots={"flashTop": {"attachment": [(0, ""), (0.22, "flash"), (0.52, "")]},
               "flashBot": {"attachment": [(0, ""), (0.22, "flash"), (0.52, "")]}}, ik=HOLD)
    # skill 2: hover up on the pack, the two beams sweep down front and back
    a["skill2"] = posed([
        (0, {}),
        (0.2, {"hip@t": (0, -0.12), "legR1": 40, "legR2": -60, "legL1": -4, "legL2": -50, "footL": 40,
               **gun_at(60), "armR1": 120}, "cubicOut"),
        (0.36, {"hip@t": (0, 0.34), "legR1": 20, "legR2": -50, "legL1": -10, "legL2": -40, "footR": 20, "footL": 30,
                "spine": 4, "head": -10}, "quadOut"),
        (0.6, {"hip@t": (0, 0.4), "spine": 2, "head": 8}),
        (0.85, {"hip@t": (0, 0.36), "spine": 4, "head": 14}),
        (1.0, {"hip@t": (0, 0.38)}),
        (1.16, {"hip@t": (0, -0.1), "legR1": 40, "legR2": -60, "legL1": -4, "legL2": -50, "spine": -10, "head": 6},
         "quadIn"),
        (1.4, {"_base": True}),
    ], GUARD, events=[(0.38, "eventStartRotate"), (1.0, "eventEndRotate")], ik=HOLD)
    # skill 3: a pod on the pack fires a missile upwards
    a["skill3"] = posed([
        (0, {}),
        (0.16, {"hip@t": (0, -0.1), "spine": -16, "head": 10, "legR1": 34, "legR2": -50, "legL1": -10,
                "legL2": -40, "footL": 40, **gun_at(-10)}, "quadOut"),
        (0.24, {"hip@t": (0, -0.14), "spine": -20}),
        (0.32, {"hip@t": (0, -0.06), "spine": -8, "head": -6}, "quadOut"),
        (0.6, {"_base": True}),
    ], GUARD, events=[(0.24, "eventStart")], ik=HOLD)
    # skill 4: charge the cannon, then a huge shell with a heavy recoil
    hot = {"gun": {"attachment": [(0, "gun"), (0.15, "gunHot"), (0.72, "gun")]}}
    a["skill4"] = posed([
        (0, {}),
        (0.2, {"armR1": 76, "armR2": 20, **gun_at(0), "spine": -10, "hip@t": (0, -0.12), "legR1": 36, "legR2": -44,
               "legL1": -30, "legL2": -20, "footL": 40}, "quadOut"),
        (0.45, {"hip@t": (0.02, -0.14), "spine": -12, **gun_at(1)}),
        (0.66, {"hip@t": (0.03, -0.15), "spine": -13, **gun_at(-1)}),
        (0.74, {**gun_at(24), "armR2": 40, "hip@t": (-0.24, -0.08), "spine": 14, "head": -12, "legR1": 20,
                "legL1": -40}, "quadOut"),
        (0.95, {**gun_at(8), "hip@t": (-0.2, -0.06), "spine": 4, "head": 0}),
        (1.25, {"_base": True}),
    ], GUARD, events=[(0.7, "eventStart"), (0.74, "eventCall")],
        slots={**hot, "flashTop": {"attachment": [(0, ""), (0.7, "flash"), (0.8, "")]},
               "flashBot": {"attachment": [(0, ""), (0.7, "flash"), (0.8, "")]}}, ik=HOLD)
    dk, ds = hb.death(GUARD, extra={1: {"_free": True}})
    a["death"] = posed(dk, GUARD, slots=ds, ik=HOLD)
    a["appear"] = posed(hb.drop_in(GUARD, height=2.8, extra={0: {**gun_at(70)}, 2: {**gun_at(-20)},
                                                             4: {**gun_at(12), "_free": False}}), GUARD, ik=HOLD)
    R.save("hero_blaster", a)


if __name__ == "__main__":
    main()
