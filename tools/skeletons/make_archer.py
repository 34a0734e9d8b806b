#!/usr/bin/env python3
"""Writes assets/skeletons/hero_archer.json: the hooded bow hero.

Slim, green hood and short cape, quiver on the back, a recurve bow in the far
hand. The string is two bones that meet at the nock, so drawing really pulls
the string back; the near hand follows the nock by IK while drawing.

    python3 tools/skeletons/make_archer.py
"""
import math

import herobody as hb
from rigkit import Rig, aim, gait_keys, grad, posed

PAL = {
    "tunic": ("#2c5f31", "#4e9a4f"), "hood": ("#24512a", "#3f8a45"), "pants": ("#4a3a28", "#6b543a"),
    "boots": ("#3a2a1c", "#5c4430"), "skin": ("#e2a982", "#f4cfae"), "hair": ("#b5652a", "#e0913f"),
    "belt": "#5c4430", "trim": "#e8c35a", "wood": ("#6b3f1f", "#c08443"), "string": "#f4ecd2",
    "shaft": "#c9a46a", "head": ("#8c98a6", "#eef3f8"), "fletch": "#d8413a", "leather": ("#5a3a20", "#8a5a30"),
    "fire": "#ff8a2a", "heavy": "#ffe680",
}
P = hb.props(torsoW=0.28, chestW=0.34, armT=0.1, foreT=0.09, legT=0.13, shinT=0.115, headW=0.34, headH=0.36,
             leg1=0.45, leg2=0.43, hip=0.96)

TIP = 0.56      # bow limb tip distance from the grip, across the bow
STRING_X = -0.1  # resting string, behind the grip

GUARD = {"spine": -2, "chest": 0, "head": 0, "armL1": 40, "armL2": 10, "handL": 0, "armR1": 10, "armR2": 30,
         "handR": 0, "legR1": 12, "legR2": -8, "footR": -4, "legL1": -12, "legL2": -6, "footL": 16, "hip@t": (0, 0),
         "cape": 0}


def build():
    r = Rig(outline_width=0.02)
    hb.skeleton(r, P)
    r.bone("bow", "handL", 0.05, 0, 0, 0.3)
    r.bone("nock", "bow", STRING_X, 0)
    tip_dx = STRING_X + 0.06
    for name, sy in (("stringTop", TIP), ("stringBot", -TIP)):
        ang = math.degrees(math.atan2(-sy, STRING_X - tip_dx))
        r.bone(name, "bow", tip_dx, sy, ang, abs(sy))
    r.bone("cape", "chest", P["chest"] * 0.95, 0.02, 180, 0.5)
    # every arrow leaves from just ahead of the bow grip
    r.bone("fxArrow", "bow", 0.2, 0)

    k = hb.BACK
    r.slot("quiver", "chest", {"quiver": [
        r.rect("chest", -0.2, 0.2, 0.13, 0.46, rotation=-20, radius=0.04, gradient=grad(PAL["leather"])),
        r.ellipse("chest", -0.28, 0.47, 0.05, 0.1, rotation=-20, fill=PAL["fletch"]),
        r.ellipse("chest", -0.22, 0.49, 0.05, 0.1, rotation=-20, fill=PAL["fletch"]),
        r.ellipse("chest", -0.16, 0.47, 0.05, 0.1, rotation=-20, fill="#f4ecd2"),
    ]})
    r.slot("cape", "cape", {"cape": r.taper("cape", 0.5, 0.34, 0.46, gradient=grad(PAL["hood"], 0.8))})
    hb.arm_slots(r, P, "L", PAL["tunic"], PAL["skin"], glove=PAL["leather"], k=k)
    bow = [
        r.local_poly("bow", [(-0.02, 0.0), (0.08, 0.18), (0.06, 0.38), (-0.04, TIP), (-0.01, TIP + 0.04),
                             (0.1, 0.4), (0.13, 0.18), (0.05, 0.0), (0.13, -0.18), (0.1, -0.4), (-0.01, -TIP - 0.04),
                             (-0.04, -TIP), (0.06, -0.38), (0.08, -0.18)], gradient=grad(PAL["wood"])),
        r.rect("bow", *r.along("bow", 0.02), 0.1, 0.16, rotation=r.world["bow"] + 90, radius=0.02,
               fill=PAL["leather"][0]),
    ]
    string_len = math.hypot(TIP, 0.06)
    r.slot("stringTop", "stringTop", {"string": r.segment("stringTop", string_len, 0.018, fill=PAL["string"],
                                                           outline=False)})
    r.slot("stringBot", "stringBot", {"string": r.segment("stringBot", string_len, 0.018, fill=PAL["string"],
                                                           outline=False)})
    r.slot("bow", "bow", {"bow": bow})
    hb.leg_slots(r, P, "L", PAL["pants"], PAL["boots"], k=k, boot_top=True)
    hb.leg_slots(r, P, "R", PAL["pants"], PAL["boots"], boot_top=True)
    hb.torso_slots(r, P, PAL["tunic"], PAL["pants"], belt=PAL["belt"], trim=PAL["trim"])
    r.slot("bracer", "chest", {"strap": r.poly("chest", [(-0.15, 0.24), (-0.08, 0.27), (0.17, 0.02), (0.1, -0.01)],
                                                fill=PAL["leather"][0])})
    hb.head_slots(r, P, PAL["skin"])
    hb.eye_slot(r, P, color="#24402a")
    r.slot("hair", "head", {"hair": r.poly("head", [(0.02, 0.3), (0.2, 0.28), (0.2, 0.22), (0.1, 0.24),
                                                    (0.05, 0.2)], gradient=grad(PAL["hair"]))})
    r.slot("hood", "head", {"hood": r.poly("head", [
        (0.21, 0.3), (0.12, 0.4), (-0.02, 0.42), (-0.16, 0.37), (-0.4, 0.28), (-0.22, 0.2), (-0.2, 0.04),
        (-0.08, -0.02), (-0.04, 0.1), (0.02, 0.24), (0.12, 0.28)],
        gradient=grad(PAL["hood"]))})

    def arrow(color, length=0.7, width=0.05, glow=None, dy=0.0, tilt=0.0):
        # dy/tilt fan a bundle of arrows out from the same nock
        def at(x, y):
            return (x, y + dy + x * tilt)
        shapes = []
        if glow:
            shapes.append(r.ellipse("nock", *r.along("nock", length * 0.6, dy), length * 1.1, width * 4,
                                    rotation=r.world["nock"], fill=glow + "66", outline=False))
        shapes += [
            r.local_poly("nock", [at(0, -0.012), at(length, -0.012), at(length, 0.012), at(0, 0.012)], fill=PAL["shaft"]),
            r.local_poly("nock", [at(length - 0.02, width), at(length + 0.12, 0.0), at(length - 0.02, -width)], fill=color),
            r.local_poly("nock", [at(0.0, 0.0), at(0.1, 0.05), at(0.16, 0.05), at(0.08, 0.0), at(0.16, -0.05),
                            at(0.1, -0.05)], fill=PAL["fletch"]),
        ]
        return shapes

    r.slot("arrow", "nock", {
        "arrow": arrow(PAL["head"][1]),
        "arrowFire": arrow(PAL["fire"], glow=PAL["fire"]),
        "arrowHeavy": arrow(PAL["heavy"], length=0.8, width=0.09, glow=PAL["heavy"]),
        "arrowVolley": arrow(PAL["head"][1], dy=0.08, tilt=0.12) + arrow(PAL["head"][1])
        + arrow(PAL["head"][1], dy=-0.08, tilt=-0.12),
    }, setup="")
    hb.arm_slots(r, P, "R", PAL["tunic"], PAL["skin"], glove=PAL["leather"])
    return r


R = build()
STRING_LEN = math.hypot(TIP, 0.06)


def draw(d):
    """String and arrow pulled `d` behind the resting string."""
    nx = STRING_X - d
    tip_dx = STRING_X + 0.06
    out = {"nock@t": (-d, 0.0)}
    for name, sy in (("stringTop", TIP), ("stringBot", -TIP)):
        rest = math.degrees(math.atan2(-sy, STRING_X - tip_dx))
        now = math.degrees(math.atan2(-sy, nx - tip_dx))
        out[name] = round(now - rest, 2)
        out[name + "@s"] = (round(math.hypot(nx - tip_dx, sy) / STRING_LEN, 4), 1.0)
    return out


def holding(pose):
    """While the near hand draws, it sits on the nock."""
    bow_aim = pose.pop("_aim", None)
    if bow_aim is not None:
        aim(R, pose, "bow", bow_aim, "handL")
    if pose.get("_draw"):
        w = R.world_pose(pose)
        gx, gy, gr = w["nock"]
        R.solve_arm(pose, "armR1", "armR2", "handR", (gx - 0.03, gy), hand_world=gr + 180, bend=-1.0)
    return pose


def shot(t_draw, t_release, dur, lean=0.0, aim_angle=0.0, d=0.5, arrow="arrow", crouch=0.0, extra_events=(),
         recoil=None):
    """Raise the bow, draw, loose at t_release (eventStart), follow through."""
    arm = {"armL1": 90 + aim_angle - lean * 0.5, "armL2": 0, "_aim": aim_angle, "spine": lean, "head": -lean * 0.8}
    stance = {"legR1": 20, "legR2": -10, "footR": -8, "legL1": -22, "legL2": -4, "footL": 24,
              "hip@t": (0, -crouch)}
    keys = [
        (0, {"_draw": True, **draw(0.0)}),
        (t_draw * 0.5, {**arm, **stance, **draw(0.05)}, "quadOut"),
        (t_draw, {**draw(d), "spine": lean + 2}, "quadIn"),
        (t_release, {**draw(d + 0.04), "spine": lean + 1}, "quadOut"),
        (t_release + 0.04, {**draw(-0.02), "_draw": False, "armR1": 20, "armR2": 120, "handR": 0,
                            "spine": lean - 4, "head": -lean * 0.8 + 3}, "quadOut"),
        (t_release + (dur - t_release) * 0.5, {**draw(0.0), "armR1": 16, "armR2": 60}),
        (dur, {"_base": True, **draw(0.0)}),
    ]
    if recoil:
        for i, ch in recoil.items():
            keys[i][1].update(ch)
    slots = {"arrow": {"attachment": [(0, ""), (t_draw * 0.4, arrow), (t_release + 0.01, "")]}}
    events = [(t_release, "eventStart")] + list(extra_events)
    return posed(keys, GUARD, events=events, slots=slots, duration=dur, ik=holding)


def main():
    a = {}
    quiet = draw(0.0)
    a["idle"] = posed([
        (0, {**quiet}), (0.5, {"hip@t": (0, -0.015), "spine": -4, "chest": 2, "cape": 4, "armL1": 36, "armR2": 36,
                               "legR2": -13, "legL2": -11, "legR1": 14, "legL1": -10}),
        (1.0, {"head": 3, "cape": -2}), (1.4, {"_base": True, **quiet}),
    ], GUARD, loop=True, ik=holding)
    a["walk"] = posed(gait_keys(0.72, (28, 60, 6, 12), bob=0.03, lean=-5,
                                swing={"armR1": (10, 26, 0), "armL1": (40, 6, 2), "cape": (6, 6, 0)},
                                extra=lambda i: dict(quiet)), GUARD, loop=True, ik=holding)
    # quick standing shot, a second from a lower stance, then a hop-back shot
    a["atk1"] = shot(0.12, 0.16, 0.42, extra_events=[(0.24, "eventCall")])
    a["atk2"] = shot(0.11, 0.15, 0.42, lean=-6, crouch=0.06, extra_events=[(0.23, "eventCall")])
    a["atk3"] = shot(0.14, 0.2, 0.6, lean=4, aim_angle=4, d=0.55, crouch=0.1,
                     extra_events=[(0.26, "eventSlow"), (0.32, "eventCall")],
                     recoil={4: {"hip@t": (-0.12, 0.12), "legR1": 30, "legR2": -60, "legL1": 10, "legL2": -50},
                             5: {"hip@t": (-0.05, -0.04)}})
    a["skill1"] = shot(0.3, 0.42, 0.75, d=0.56, arrow="arrowFire", lean=2)
    a["skill2"] = shot(0.3, 0.42, 0.75, d=0.56, arrow="arrowFire", lean=-4, aim_angle=-6, crouch=0.08)
    a["skill3"] = shot(0.24, 0.34, 0.7, d=0.5, aim_angle=28, lean=14, arrow="arrowVolley")
    a["skill4"] = shot(0.5, 0.7, 1.15, d=0.6, arrow="arrowHeavy", lean=-4, crouch=0.12,
                       recoil={4: {"hip@t": (-0.3, 0.22), "spine": 10, "legR1": 40, "legR2": -70, "legL1": 20,
                                   "legL2": -60, "cape": 30},
                               5: {"hip@t": (-0.16, -0.08), "legR1": 30, "legR2": -50, "legL1": -20, "legL2": -40}})
    dk, ds = hb.death(GUARD)
    dk[0][1].update(quiet)
    a["death"] = posed(dk, GUARD, slots=ds, ik=holding)
    ak = hb.drop_in(GUARD, height=2.4, extra={0: dict(quiet, cape=40), 2: {"cape": -10}, 4: {"cape": 6}})
    a["appear"] = posed(ak, GUARD, ik=holding)
    R.save("hero_archer", a)


if __name__ == "__main__":
    main()
