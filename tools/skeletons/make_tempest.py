#!/usr/bin/env python3
"""Writes assets/skeletons/hero_tempest.json: the storm blade-thrower.

A lean fighter with swept-back silver hair, a long white scarf and a great
crescent wind blade. Melee combo; the blade is thrown and caught (skill 1),
a cyclone spin (skill 2 intro/loop/outro), a thunder slam (skill 3) and a
sky-called lightning blade (skill 4).

    python3 tools/skeletons/make_tempest.py
"""
import herobody as hb
from rigkit import Rig, gait_keys, grad, posed

PAL = {
    "tunic": ("#17706f", "#3cc0bd"), "pants": ("#1d2846", "#33466f"), "boots": ("#262a38", "#454c63"),
    "skin": ("#e6b08a", "#f6d2b0"), "hair": ("#6f8cbc", "#dbe8fb"), "scarf": ("#8fb8d8", "#f4fbff"),
    "belt": "#2b3550", "trim": "#f2d36b", "blade": ("#5fb8e8", "#f2fcff"), "grip": "#2b3550", "glow": "#aef3ff",
}
P = hb.props(torsoW=0.3, chestW=0.36, armT=0.105, foreT=0.095, legT=0.14, shinT=0.12)

GUARD = {"spine": -4, "chest": 2, "head": 2, "armR1": 26, "armR2": 52, "handR": -14, "armL1": -22, "armL2": 40,
         "handL": 10, "legR1": 14, "legR2": -10, "footR": -4, "legL1": -16, "legL2": -6, "footL": 20,
         "scarf1": 0, "scarf2": 0, "hip@t": (0, 0)}


def build():
    r = Rig()
    hb.skeleton(r, P)
    r.bone("blade", "handR", 0.03, 0, 90, 0.9)
    r.bone("scarf1", "neck", 0.02, -0.08, 100, 0.28)
    r.bone("scarf2", "scarf1", 0.28, 0, -8, 0.3)
    # spawn points: thrown blade leaves from the blade's middle; the storm wraps the body;
    # the slam lands a step ahead; the sky blade falls further out, under its cloud
    r.bone("fxBlade", "blade", 0.5, 0)
    r.bone("fxStorm", "root", 0.25, 0.95)
    r.bone("fxStrike", "root", 1.15, 0)
    r.bone("fxLightning", "root", 2.4, 0)
    r.bone("fxCloud", "root", 2.4, 3.1)

    k = hb.BACK
    r.slot("scarf2", "scarf2", {"scarfTail": r.taper("scarf2", 0.32, 0.14, 0.03, gradient=grad(PAL["scarf"], 0.9))})
    r.slot("scarf1", "scarf1", {"scarf": r.taper("scarf1", 0.3, 0.15, 0.14, gradient=grad(PAL["scarf"], 0.92))})
    hb.arm_slots(r, P, "L", PAL["tunic"], PAL["skin"], k=k)
    hb.leg_slots(r, P, "L", PAL["pants"], PAL["boots"], k=k, boot_top=True)
    hb.leg_slots(r, P, "R", PAL["pants"], PAL["boots"], boot_top=True)
    hb.torso_slots(r, P, PAL["tunic"], PAL["pants"], belt=PAL["belt"], trim=PAL["trim"])
    # a sash across the chest
    r.slot("sash", "chest", {"sash": r.poly("chest", [(-0.17, 0.02), (-0.1, 0.0), (0.17, 0.22), (0.12, 0.26)],
                                             fill=PAL["trim"])})
    hb.head_slots(r, P, PAL["skin"])
    hb.eye_slot(r, P)
    r.slot("hair", "head", {"hair": r.poly("head", [
        (-0.2, 0.08), (-0.42, 0.16), (-0.23, 0.2), (-0.46, 0.3), (-0.2, 0.3), (-0.36, 0.42), (-0.08, 0.37),
        (0.02, 0.43), (0.1, 0.37), (0.2, 0.34), (0.22, 0.25), (0.12, 0.27), (0.05, 0.22), (-0.02, 0.27),
        (-0.08, 0.18), (-0.12, 0.1)], gradient=grad(PAL["hair"]))})
    r.slot("collar", "neck", {"collar": r.rect("neck", 0.0, -0.01, 0.2, 0.09, radius=0.04,
                                                gradient=grad(PAL["scarf"]))})
    blade = [
        r.local_poly("blade", [(0.0, -0.03), (0.2, -0.045), (0.5, -0.02), (0.78, 0.06), (0.93, 0.16), (0.86, 0.04),
                               (0.7, -0.1), (0.45, -0.16), (0.2, -0.13), (0.14, -0.06)],
                     gradient={"colors": list(PAL["blade"]), "from": [0.4, -0.16], "to": [0.5, 0.0]}),
        r.local_poly("blade", [(0.22, -0.07), (0.48, -0.1), (0.72, -0.05), (0.5, -0.06)], fill=PAL["glow"],
                     outline=False),
        r.rect("blade", *r.along("blade", 0.11), 0.05, 0.2, rotation=r.world["blade"], radius=0.02, fill=PAL["trim"]),
        r.rect("blade", *r.along("blade", 0.02), 0.16, 0.05, rotation=r.world["blade"], radius=0.02, fill=PAL["grip"]),
    ]
    r.slot("blade", "blade", {"blade": blade})
    hb.arm_slots(r, P, "R", PAL["tunic"], PAL["skin"])
    return r


def flutter(keys, amp=(6, 12), loop=False):
    """Scarf ripple that alternates key by key, so it never freezes."""
    for i, key in enumerate(keys):
        s = 1 if i % 2 == 0 else -1
        if loop and i == len(keys) - 1:
            s = 1
        key[1].setdefault("scarf1", s * amp[0])
        key[1].setdefault("scarf2", -s * amp[1])
    return keys


def attacks():
    a = {}
    # a wide forward cut
    a["atk1"] = posed(flutter([
        (0, {}),
        (0.12, {"armR1": 160, "armR2": 34, "handR": 30, "spine": 10, "chest": 6, "head": -6, "armL1": 30, "armL2": 60,
                "hip@t": (-0.03, 0), "legR1": 8, "legL1": -10}, "cubicIn"),
        (0.22, {"armR1": 20, "armR2": 6, "handR": -40, "spine": -14, "chest": -8, "head": 10, "armL1": -45, "armL2": 20,
                "hip@t": (0.12, -0.03), "legR1": 34, "legR2": -18, "footR": -14, "legL1": -26, "legL2": -10,
                "footL": 30, "scarf1": 20, "scarf2": -20}, "quadOut"),
        (0.32, {"armR1": 24, "armR2": 30, "handR": -24, "spine": -8, "hip@t": (0.1, -0.02)}),
        (0.5, {"_base": True}),
    ]), GUARD, events=[(0.11, "eventStart"), (0.24, "eventCall"), (0.3, "eventEnd")])
    # rising backhand
    a["atk2"] = posed(flutter([
        (0, {}),
        (0.11, {"armR1": -40, "armR2": 72, "handR": -40, "spine": -12, "chest": -6, "head": 8, "armL1": 20,
                "hip@t": (0, -0.06), "legR1": 22, "legR2": -32, "footR": -6, "legL1": -20, "legL2": -22}, "cubicIn"),
        (0.22, {"armR1": 150, "armR2": 10, "handR": 30, "spine": 12, "chest": 8, "head": -10, "armL1": -40,
                "armL2": 24, "hip@t": (0.14, 0.0), "legR1": 38, "legR2": -12, "footR": -20, "legL1": -30,
                "legL2": -6, "footL": 30, "scarf1": -18, "scarf2": 24}, "quadOut"),
        (0.33, {"armR1": 120, "armR2": 20, "handR": 10, "spine": 6, "hip@t": (0.12, 0)}),
        (0.5, {"_base": True}),
    ]), GUARD, events=[(0.1, "eventStart"), (0.23, "eventCall"), (0.29, "eventEnd")])
    # leaping overhead crash: the finisher, heavier and longer
    a["atk3"] = posed(flutter([
        (0, {}),
        (0.16, {"hip@t": (-0.05, -0.14), "armR1": 120, "armR2": 60, "handR": 40, "spine": -18, "chest": -8, "head": 14,
                "armL1": 40, "legR1": 44, "legR2": -70, "footR": 22, "legL1": 6, "legL2": -60, "footL": 50},
         "cubicOut"),
        (0.3, {"hip@t": (0.15, 0.32), "armR1": 190, "armR2": 20, "handR": 40, "spine": 14, "chest": 8, "head": -12,
               "armL1": 150, "armL2": 30, "legR1": 50, "legR2": -80, "footR": 0, "legL1": -20, "legL2": -50,
               "footL": 10}, "quadIn"),
        (0.4, {"hip@t": (0.34, -0.1), "armR1": 30, "armR2": 0, "handR": -70, "spine": -26, "chest": -10, "head": 20,
               "armL1": -50, "armL2": 20, "legR1": 62, "legR2": -40, "footR": -24, "legL1": -30, "legL2": -30,
               "footL": 40, "scarf1": 30, "scarf2": -30}, "quadOut"),
        (0.55, {"hip@t": (0.3, -0.08), "armR1": 36, "armR2": 10, "handR": -60}),
        (0.75, {"_base": True}),
    ]), GUARD, events=[(0.34, "eventStart"), (0.44, "eventCall"), (0.5, "eventEnd")])
    return a


def skills():
    a = {}
    hidden = {"blade": {"attachment": [(0, "blade"), (0.2, "")]}}
    # skill 1: a sidearm throw; the hand stays open until the blade flies home
    a["skill1"] = posed(flutter([
        (0, {}),
        (0.12, {"armR1": 150, "armR2": 70, "handR": 40, "spine": 14, "chest": 10, "head": -8, "armL1": 60,
                "armL2": 30, "hip@t": (-0.06, -0.03), "legR1": 4, "legL1": -24}, "cubicIn"),
        (0.2, {"armR1": 92, "armR2": 0, "handR": -10, "spine": -14, "chest": -8, "head": 6, "armL1": -50,
               "armL2": 20, "hip@t": (0.1, -0.04), "legR1": 34, "legR2": -20, "footR": -14, "legL1": -28,
               "footL": 30, "scarf1": 20}, "quadOut"),
        (0.36, {"armR1": 80, "armR2": 10, "handR": 0, "spine": -8, "hip@t": (0.08, -0.03)}),
        (0.55, {"armR1": 76, "armR2": 16, "handR": 10, "spine": -6, "chest": 0, "armL1": -30, "armL2": 34,
                "hip@t": (0.05, -0.02)}),
    ]), GUARD, events=[(0.2, "eventStart")], slots=hidden)
    # the catch: the blade snaps back into the raised hand
    a["skill1Catch"] = posed(flutter([
        (0, {"armR1": 100, "armR2": 30, "handR": 20, "spine": 6, "hip@t": (0.05, -0.02), "armL1": -30}),
        (0.08, {"armR1": 118, "armR2": 40, "handR": 30, "spine": 10, "chest": 6, "hip@t": (-0.05, -0.05),
                "legR1": 8, "legL1": -22, "scarf1": -20}, "quadOut"),
        (0.24, {"armR1": 50, "armR2": 60, "handR": 0, "spine": 0, "hip@t": (0, -0.02)}),
        (0.42, {"_base": True}),
    ]), GUARD)
    spin_up = {"armR1": 170, "armR2": 10, "handR": 0, "armL1": -120, "armL2": 10, "spine": 0, "chest": 0,
               "legR1": 20, "legR2": -20, "legL1": -20, "legL2": -20, "hip@t": (0, -0.05)}
    # skill 2: wind up low, then whirl the blade around overhead
    a["skill2Start"] = posed(flutter([
        (0, {}),
        (0.14, {"hip@t": (0, -0.12), "armR1": -30, "armR2": 80, "handR": -30, "armL1": 40, "spine": -20,
                "legR1": 40, "legR2": -60, "footR": 20, "legL1": -6, "legL2": -50, "footL": 40}, "cubicIn"),
        (0.3, {**spin_up, "scarf1": 30}, "quadOut"),
    ]), GUARD)
    loop = []
    for i in range(5):
        t = 0.125 * i
        sway = (0.04, -0.05) if i % 2 else (-0.04, -0.05)
        loop.append((t, {**spin_up, "handR": -90 * i, "armR1": 170 - 12 * (i % 2), "hip@t": sway,
                         "spine": 6 if i % 2 else -6, "head": -6 if i % 2 else 6, "scarf1": 40 - 20 * (i % 2),
                         "scarf2": -20 + 40 * (i % 2)}, "linear"))
    a["skill2Loop"] = posed(loop, GUARD, events=[(0.05, "eventStart")], loop=False)
    a["skill2End"] = posed(flutter([
        (0, {**spin_up}),
        (0.12, {"armR1": 120, "armR2": 40, "handR": 40, "armL1": -40, "spine": 8, "hip@t": (0, -0.04)}, "quadOut"),
        (0.26, {"armR1": 60, "armR2": 50, "handR": 0, "spine": 0}),
        (0.4, {"_base": True}),
    ]), GUARD)
    # skill 3: jump and drive the blade into the ground; the strike bursts on impact
    a["skill3"] = posed(flutter([
        (0, {}),
        (0.15, {"hip@t": (0, -0.16), "armR1": 150, "armR2": 80, "handR": 60, "armL1": 140, "armL2": 60,
                "spine": -20, "legR1": 48, "legR2": -74, "footR": 24, "legL1": 8, "legL2": -62, "footL": 52},
         "cubicOut"),
        (0.34, {"hip@t": (0.1, 0.45), "armR1": 185, "armR2": 10, "handR": 20, "armL1": 180, "armL2": 10,
                "spine": 10, "legR1": 60, "legR2": -100, "footR": 0, "legL1": -10, "legL2": -70, "footL": 10},
         "quadIn"),
        (0.46, {"hip@t": (0.2, -0.24), "armR1": 40, "armR2": 0, "handR": -90, "armL1": 30, "armL2": 10,
                "spine": -34, "chest": -10, "head": 24, "legR1": 70, "legR2": -90, "footR": 20, "legL1": -20,
                "legL2": -80, "footL": 70, "scarf1": 40, "scarf2": -40}, "quadOut"),
        (0.7, {"hip@t": (0.2, -0.2), "armR1": 44, "handR": -80, "spine": -30}),
        (0.95, {"_base": True}),
    ]), GUARD, events=[(0.46, "eventStart")])
    # skill 4: the blade raised to the sky calls the cloud, then swept down calls the lightning
    a["skill4"] = posed(flutter([
        (0, {}),
        (0.2, {"armR1": 180, "armR2": 0, "handR": 0, "armL1": 30, "armL2": 50, "spine": 10, "chest": 8, "head": -20,
               "hip@t": (0, -0.04), "legR1": 20, "legL1": -22}, "quadOut"),
        (0.5, {"armR1": 176, "spine": 14, "chest": 10, "head": -24, "hip@t": (0, 0.02)}),
        (0.8, {"armR1": 184, "spine": 12, "hip@t": (0, 0)}, "cubicIn"),
        (0.95, {"armR1": 80, "armR2": 0, "handR": -20, "spine": -16, "chest": -8, "head": 6, "armL1": -40,
                "hip@t": (0.1, -0.08), "legR1": 36, "legR2": -30, "legL1": -28, "footL": 30, "scarf1": 30},
         "quadOut"),
        (1.2, {"armR1": 70, "handR": -10, "spine": -10}),
        (1.45, {"_base": True}),
    ]), GUARD, events=[(0.3, "eventStart"), (0.95, "eventCallSkill4")])
    return a


def main():
    r = build()
    anims = {}
    anims["idle"] = posed(flutter(hb.idle(GUARD), loop=True), GUARD, loop=True)
    anims["walk"] = posed(flutter(gait_keys(0.8, (26, 55, 6, 10), bob=0.03, lean=-6,
                                               swing={"armL1": (-10, 26, 0), "armR1": (26, 8, 2)}), loop=True),
                          GUARD, loop=True)
    anims.update(attacks())
    anims.update(skills())
    dk, ds = hb.death(GUARD)
    anims["death"] = posed(flutter(dk), GUARD, slots=ds)
    anims["appear"] = posed(flutter(hb.drop_in(GUARD, extra={4: {"armR1": 150, "armR2": 20, "handR": 20}})), GUARD)
    r.save("hero_tempest", anims)


if __name__ == "__main__":
    main()
