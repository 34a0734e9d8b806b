#!/usr/bin/env python3
"""Writes assets/skeletons/hero_titan.json: the heavy brawler.

Broad shoulders, a small bearded head, bronze pauldron and a two-handed war
hammer (the far hand follows the handle by IK). Slams, a shoulder charge, a
leaping crash and a war cry that lights the attack-buff aura.

    python3 tools/skeletons/make_titan.py
"""
import herobody as hb
from rigkit import Rig, aim, gait_keys, grad, grip, posed

PAL = {
    "tunic": ("#7a2c1c", "#b9492c"), "pants": ("#33282a", "#54423f"), "boots": ("#2c2220", "#4e3b33"),
    "skin": ("#c07f55", "#e0a57a"), "beard": ("#a0461c", "#e07a36"), "bronze": ("#9a6a22", "#f3c566"),
    "belt": "#3d2a1c", "trim": "#f3c566", "iron": ("#4f5763", "#b9c5d2"), "grip": "#4a2e1e", "wrap": "#d9c7a0",
}
P = hb.props(hip=0.96, spine=0.24, chest=0.28, shoulder=0.24, arm1=0.3, arm2=0.28, leg1=0.42, leg2=0.42,
             hipW=0.1, armT=0.19, foreT=0.18, legT=0.23, shinT=0.2, torsoW=0.56, chestW=0.76, headW=0.32,
             headH=0.34, hand=0.17, foot=1.25)

GUARD = {"spine": -6, "chest": 2, "head": 6, "armR1": 24, "armR2": 96, "handR": -14, "legR1": 16, "legR2": -14,
         "footR": -2, "legL1": -18, "legL2": -8, "footL": 22, "hip@t": (0, 0)}


def build():
    r = Rig(outline_width=0.026)
    hb.skeleton(r, P)
    r.bone("hammer", "handR", 0.04, 0, 90, 1.15)
    r.bone("gripL", "hammer", 0.3, 0)
    # the aura sits on the ground under the hero; the slam shockwave starts at the hammer head
    r.bone("fxAura", "root", 0, 0.05)
    r.bone("fxSlam", "hammer", 1.02, 0)

    k = hb.BACK
    hb.arm_slots(r, P, "L", PAL["skin"], PAL["skin"], glove=PAL["iron"], k=k)
    hb.leg_slots(r, P, "L", PAL["pants"], PAL["boots"], k=k, boot_top=True)
    hb.leg_slots(r, P, "R", PAL["pants"], PAL["boots"], boot_top=True)
    hb.torso_slots(r, P, PAL["tunic"], PAL["pants"], belt=PAL["belt"],
                   chest_shape=[(-0.3, -0.02), (0.32, -0.04), (0.42, 0.18), (0.36, 0.33), (-0.3, 0.34),
                                (-0.39, 0.2)])
    r.slot("buckle", "spine", {"buckle": r.ellipse("spine", 0.06, 0.0, 0.14, 0.12, gradient=grad(PAL["bronze"]))})
    r.slot("strap", "chest", {"strap": r.poly("chest", [(-0.28, 0.26), (-0.2, 0.3), (0.3, -0.0), (0.22, -0.04)],
                                               fill=PAL["belt"])})
    hammer = [
        r.rect("hammer", *r.along("hammer", 0.42), 1.14, 0.075, rotation=r.world["hammer"], radius=0.03,
               fill=PAL["grip"]),
        r.rect("hammer", *r.along("hammer", 0.05), 0.2, 0.09, rotation=r.world["hammer"], radius=0.03,
               fill=PAL["wrap"]),
        r.rect("hammer", *r.along("hammer", 0.96), 0.36, 0.58, rotation=r.world["hammer"], radius=0.05,
               gradient={"colors": list(PAL["iron"])}),
        r.rect("hammer", *r.along("hammer", 0.96), 0.4, 0.09, rotation=r.world["hammer"], radius=0.02,
               fill=PAL["trim"]),
        r.rect("hammer", *r.along("hammer", 0.96, 0.25), 0.37, 0.05, rotation=r.world["hammer"], radius=0.02,
               fill=PAL["trim"], outline=False),
        r.rect("hammer", *r.along("hammer", 0.96, -0.25), 0.37, 0.05, rotation=r.world["hammer"], radius=0.02,
               fill=PAL["trim"], outline=False),
    ]
    r.slot("hammer", "hammer", {"hammer": hammer})
    hb.head_slots(r, P, PAL["skin"])
    hb.eye_slot(r, P, x=0.1, y=0.2)
    r.slot("brow", "head", {"brow": r.poly("head", [(0.03, 0.25), (0.17, 0.24), (0.18, 0.27), (0.04, 0.29)],
                                            fill=PAL["beard"][0], outline=False)})
    r.slot("beard", "head", {"beard": r.poly("head", [
        (-0.05, 0.14), (0.06, 0.1), (0.18, 0.08), (0.2, -0.02), (0.14, -0.14), (0.05, -0.2), (0.0, -0.1),
        (-0.08, -0.02), (-0.12, 0.1)], gradient=grad(PAL["beard"]))})
    r.slot("topknot", "head", {"topknot": [
        r.ellipse("head", -0.1, 0.36, 0.14, 0.12, gradient=grad(PAL["beard"])),
        r.rect("head", -0.06, 0.31, 0.06, 0.05, radius=0.01, fill=PAL["trim"]),
    ]})
    hb.arm_slots(r, P, "R", PAL["skin"], PAL["skin"], glove=PAL["iron"])
    r.slot("pauldron", "armR1", {"pauldron": [
        r.ellipse("armR1", 0.0, -0.04, 0.36, 0.28, gradient=grad(PAL["bronze"])),
        r.ellipse("armR1", 0.0, 0.0, 0.12, 0.08, fill=PAL["trim"], outline=False),
    ]})
    r.slot("bracer", "armR2", {"bracer": r.taper("armR2", 0.16, 0.19, 0.2, gradient=grad(PAL["bronze"]), start=0.1)})
    return r


R = build()
HOLD = grip(R, "handR", "gripL", bend=-1.0)
aim(R, GUARD, "hammer", 135, "handR")
HOLD(GUARD)


def hammer_at(angle):
    """Pose change that points the hammer at a world angle (0 = forward, 90 = up)."""
    return {"_aim": ("hammer", angle)}


def attacks():
    a = {}
    # a flat sweep at belt height
    a["atk1"] = posed([
        (0, {}),
        (0.14, {"armR1": 130, "armR2": 40, **hammer_at(150), "spine": 12, "chest": 6, "head": -6,
                "hip@t": (-0.05, -0.02), "legR1": 6, "legL1": -14}, "cubicIn"),
        (0.26, {"armR1": 70, "armR2": 10, **hammer_at(-10), "spine": -16, "chest": -8, "head": 14,
                "hip@t": (0.12, -0.06), "legR1": 36, "legR2": -24, "footR": -12, "legL1": -26, "footL": 30},
         "quadOut"),
        (0.38, {"armR1": 60, "armR2": 20, **hammer_at(-20), "spine": -10, "hip@t": (0.1, -0.05)}),
        (0.6, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.14, "eventStart"), (0.3, "eventCall"), (0.36, "eventEnd")], ik=HOLD)
    # rising uppercut
    a["atk2"] = posed([
        (0, {}),
        (0.14, {"armR1": 10, "armR2": 20, **hammer_at(-120), "spine": -14, "chest": -6, "head": 10,
                "hip@t": (0, -0.1), "legR1": 30, "legR2": -40, "legL1": -16, "legL2": -30}, "cubicIn"),
        (0.26, {"armR1": 150, "armR2": 20, **hammer_at(80), "spine": 14, "chest": 8, "head": -12,
                "hip@t": (0.14, 0.02), "legR1": 30, "legR2": -10, "footR": -20, "legL1": -30, "legL2": -6},
         "quadOut"),
        (0.4, {"armR1": 130, **hammer_at(95), "spine": 8}),
        (0.6, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.14, "eventStart"), (0.3, "eventCall"), (0.36, "eventEnd")], ik=HOLD)
    # hop and crash the hammer down: the heavy finisher
    a["atk3"] = posed([
        (0, {}),
        (0.12, {"hip@t": (0, -0.16), "armR1": 120, "armR2": 50, **hammer_at(140), "spine": -14, "legR1": 44,
                "legR2": -70, "footR": 24, "legL1": 6, "legL2": -60, "footL": 50}, "cubicOut"),
        (0.3, {"hip@t": (0.1, 0.36), "armR1": 175, "armR2": 20, **hammer_at(150), "spine": 12, "chest": 8,
               "head": -10, "legR1": 40, "legR2": -80, "footR": 0, "legL1": -10, "legL2": -50, "footL": 10},
         "quadIn"),
        (0.42, {"hip@t": (0.24, -0.18), "armR1": 60, "armR2": 0, **hammer_at(-25), "spine": -30, "chest": -10,
                "head": 22, "legR1": 62, "legR2": -60, "footR": -6, "legL1": -30, "legL2": -40, "footL": 50},
         "quadOut"),
        (0.62, {"hip@t": (0.22, -0.16), "armR1": 58, **hammer_at(-27), "spine": -28}),
        (0.85, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.1, "eventMoveUp"), (0.41, "eventStart"), (0.5, "eventCall"), (0.56, "eventEnd")], ik=HOLD)
    return a


def skills():
    a = {}
    # skill 1: hammer raised high, pounded into the earth
    a["skill1"] = posed([
        (0, {}),
        (0.22, {"armR1": 175, "armR2": 10, **hammer_at(95), "spine": 10, "chest": 8, "head": -14,
                "hip@t": (0, 0.04), "legR1": 20, "legL1": -24}, "cubicIn"),
        (0.36, {"armR1": 40, "armR2": 0, **hammer_at(-30), "spine": -36, "chest": -12, "head": 26,
                "hip@t": (0.16, -0.26), "legR1": 64, "legR2": -76, "footR": 14, "legL1": -24, "legL2": -70,
                "footL": 66}, "quadOut"),
        (0.6, {"hip@t": (0.15, -0.24), "armR1": 42, **hammer_at(-32), "spine": -34}),
        (0.9, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.36, "eventStart"), (0.56, "eventEnd")], ik=HOLD)
    # skill 2: shoulder charge, then the rebound off whatever was hit
    a["skill2"] = posed([
        (0, {}),
        (0.16, {"hip@t": (-0.08, -0.14), "spine": -30, "chest": -10, "head": 26, "armR1": -10, "armR2": 110,
                **hammer_at(170), "legR1": 50, "legR2": -80, "footR": 24, "legL1": -10, "legL2": -50, "footL": 50},
         "cubicIn"),
        (0.3, {"hip@t": (0.3, -0.1), "spine": -40, "chest": -14, "head": 34, "legR1": 60, "legR2": -30,
               "footR": -20, "legL1": -50, "legL2": -20, "footL": 40}, "quadOut"),
        (0.52, {"hip@t": (0.3, -0.08), "spine": -36, "legR1": 44, "legL1": -40}),
        (0.64, {"hip@t": (0.1, 0.0), "spine": 4, "head": 0, "legR1": 10, "legL1": -16}, "quadOut"),
        (0.85, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.18, "eventStart"), (0.55, "eventEnd"), (0.58, "eventMoveBack")], ik=HOLD)
    # skill 3: leap up, dive forward with the hammer, crash down
    a["skill3"] = posed([
        (0, {}),
        (0.18, {"hip@t": (0, -0.2), "armR1": 60, "armR2": 60, **hammer_at(-150), "spine": -24, "legR1": 54,
                "legR2": -84, "footR": 30, "legL1": 10, "legL2": -74, "footL": 60}, "cubicOut"),
        (0.36, {"hip@t": (0.1, 0.7), "armR1": 185, "armR2": 10, **hammer_at(120), "spine": 14, "chest": 6,
                "head": -14, "legR1": 70, "legR2": -110, "footR": 10, "legL1": 10, "legL2": -90, "footL": 20}),
        (0.5, {"hip@t": (0.3, 0.5), "armR1": 150, **hammer_at(60), "spine": -10}, "quadIn"),
        (0.64, {"hip@t": (0.42, -0.26), "armR1": 40, "armR2": 0, **hammer_at(-32), "spine": -38, "chest": -12,
                "head": 26, "legR1": 66, "legR2": -80, "footR": 16, "legL1": -26, "legL2": -72, "footL": 68},
         "quadOut"),
        (0.86, {"hip@t": (0.4, -0.24), "armR1": 42, **hammer_at(-34)}),
        (1.1, {"_base": True, **hammer_at(135)}),
    ], GUARD, events=[(0.16, "eventMoveUp"), (0.42, "eventStart"), (0.64, "eventSlow"), (0.8, "eventEnd")],
        ik=HOLD)
    # skill 4: the hammer planted, a roar to the sky
    a["skill4"] = posed([
        (0, {}),
        (0.2, {"armR1": 40, "armR2": 10, **hammer_at(-85), "spine": -10, "head": 10, "hip@t": (0.02, -0.08),
               "_free": True, "armL1": 20, "armL2": 90, "handL": 0}, "quadOut"),
        (0.34, {"spine": 10, "chest": 10, "head": -30, "armL1": 110, "armL2": 60, "hip@t": (0, -0.02),
                "legR1": 24, "legL1": -26}, "backOut"),
        (0.7, {"spine": 12, "chest": 12, "head": -34, "armL1": 120, "armL2": 50}),
        (1.0, {"spine": 8, "head": -20, "armL1": 60, "armL2": 80}),
        (1.2, {"_base": True, **hammer_at(135), "_free": False}),
    ], GUARD, events=[(0.32, "eventStart"), (0.5, "eventCall")], ik=HOLD)
    return a


def main():
    anims = {}
    anims["idle"] = posed([
        (0, {}), (0.5, {"hip@t": (0, -0.03), "spine": -9, "chest": 5, "head": 4, **hammer_at(131),
                                        "legR2": -20, "legL2": -14, "legR1": 19, "legL1": -15}),
        (1.0, {"head": 8}), (1.4, {"_base": True, **hammer_at(135)})], GUARD, loop=True, ik=HOLD)
    anims["walk"] = posed(gait_keys(0.9, (22, 50, 8, 10), bob=0.04, lean=-8,
                                    extra=lambda i: {**hammer_at(135 + (4 if i % 2 else 0))}),
                          GUARD, loop=True, ik=HOLD)
    anims.update(attacks())
    anims.update(skills())
    dk, ds = hb.death(GUARD, extra={1: {"_free": True}})
    anims["death"] = posed(dk, GUARD, slots=ds, ik=HOLD)
    anims["appear"] = posed(hb.drop_in(GUARD, height=3.0, crouch=0.22,
                                       extra={0: {**hammer_at(160)}, 2: {**hammer_at(-80)}, 4: {**hammer_at(135)}}),
                            GUARD, ik=HOLD)
    R.save("hero_titan", anims)


if __name__ == "__main__":
    main()
