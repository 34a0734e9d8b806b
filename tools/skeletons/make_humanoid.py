#!/usr/bin/env python3
"""Writes assets/skeletons/humanoid.json, the reference sword fighter.

Shapes are authored here in upright axes (x forward, y up, relative to the
bone's origin) and rotated into each bone's own space on output, so the art
can be read and tweaked without doing bone maths by hand. Run from anywhere:

    python3 tools/skeletons/make_humanoid.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "skeletons", "humanoid.json")

OUTLINE = {"width": 0.022, "color": "#1b1726"}

# --- bones: name, parent, x, y, rotation, length (character faces +x) -------
BONES = [
    ("root", None, 0, 0, 0, 0),
    ("hip", "root", 0, 0.92, 0, 0.1),
    ("spine", "hip", 0, 0.02, 90, 0.22),
    ("chest", "spine", 0.22, 0, 0, 0.24),
    ("neck", "chest", 0.24, 0, 0, 0.08),
    ("head", "neck", 0.08, 0, -90, 0.34),
    ("armL1", "chest", 0.2, 0.03, 180, 0.27),
    ("armL2", "armL1", 0.27, 0, 0, 0.25),
    ("handL", "armL2", 0.25, 0, 0, 0.08),
    ("armR1", "chest", 0.2, -0.02, 180, 0.27),
    ("armR2", "armR1", 0.27, 0, 0, 0.25),
    ("handR", "armR2", 0.25, 0, 0, 0.08),
    ("sword", "handR", 0.03, 0, 90, 0.95),
    ("legL1", "hip", -0.05, -0.03, -90, 0.43),
    ("legL2", "legL1", 0.43, 0, 0, 0.41),
    ("footL", "legL2", 0.41, 0, 90, 0.16),
    ("legR1", "hip", 0.05, -0.03, -90, 0.43),
    ("legR2", "legR1", 0.43, 0, 0, 0.41),
    ("footR", "legR2", 0.41, 0, 90, 0.16),
]

WORLD_ROT = {}
for name, parent, _x, _y, rot, _len in BONES:
    WORLD_ROT[name] = rot + (WORLD_ROT[parent] if parent else 0)

# --- palettes: one per skin ------------------------------------------------
PALETTES = {
    "default": {  # azure swordsman
        "tunic": ("#2f6fc4", "#5c9ef0"), "trim": "#f2c14e", "pants": ("#262c4a", "#3a4470"),
        "boots": ("#4a2f22", "#6e4632"), "skin": ("#e8b48e", "#f6d2b0"), "hair": ("#3a2519", "#5b3a26"),
        "belt": "#7a4b22", "band": "#e94b3c", "metal": ("#9fb3c8", "#eef4fa"), "grip": "#5a3420",
    },
    "crimson": {  # red variant with pale hair
        "tunic": ("#a82a22", "#e0574a"), "trim": "#f5d76e", "pants": ("#35202c", "#503042"),
        "boots": ("#2e2326", "#4a3a3e"), "skin": ("#e8b48e", "#f6d2b0"), "hair": ("#cfc6b8", "#f4efe6"),
        "belt": "#2e2326", "band": "#f5d76e", "metal": ("#a7a2b8", "#f2eef8"), "grip": "#2e2326",
    },
    "forest": {  # green ranger look
        "tunic": ("#2c7a4b", "#52b27a"), "trim": "#d9b25f", "pants": ("#3b3325", "#574b36"),
        "boots": ("#3a2a1c", "#5c4430"), "skin": ("#c98f66", "#e2ad85"), "hair": ("#7a3a1c", "#a8562c"),
        "belt": "#5c4430", "band": "#d9b25f", "metal": ("#9fb8a8", "#eef8f0"), "grip": "#3a2a1c",
    },
}


def shade(hex_color, k):
    """Darker copy of a colour for the far-side limbs."""
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def grad(pair, k=1.0):
    return {"colors": [shade(pair[0], k), shade(pair[1], k)]}


def to_bone(bone, x, y):
    a = math.radians(-WORLD_ROT[bone])
    return (round(x * math.cos(a) - y * math.sin(a), 4), round(x * math.sin(a) + y * math.cos(a), 4))


def poly(bone, points, fill=None, gradient=None, outline=True):
    s = {"type": "polygon", "points": [list(to_bone(bone, x, y)) for x, y in points]}
    return paint(s, fill, gradient, outline)


def round_shape(bone, kind, x, y, w, h, rotation=0, radius=None, fill=None, gradient=None, outline=True):
    bx, by = to_bone(bone, x, y)
    s = {"type": kind, "x": bx, "y": by, "width": w, "height": h,
         "rotation": round(rotation - WORLD_ROT[bone], 3)}
    if radius is not None:
        s["radius"] = radius
    return paint(s, fill, gradient, outline)


def paint(s, fill, gradient, outline):
    if gradient:
        s["gradient"] = gradient
    else:
        s["fill"] = fill
    if outline:
        s["outline"] = OUTLINE
    return s


def segment(bone, length, thickness, gradient):
    """A limb segment hanging from its joint along the bone's direction."""
    # upright direction of the bone in the setup pose
    a = math.radians(WORLD_ROT[bone])
    cx, cy = math.cos(a) * length / 2, math.sin(a) * length / 2
    return round_shape(bone, "capsule", cx, cy, length + thickness, thickness, rotation=WORLD_ROT[bone] + 0,
                       gradient=gradient)


def attachments(p):
    """slot -> {attachment name -> attachment} for one palette."""
    back = 0.78
    a = {}
    a["armL1"] = {"sleeveL": segment("armL1", 0.27, 0.115, grad(p["tunic"], back))}
    a["armL2"] = {"forearmL": segment("armL2", 0.25, 0.1, grad(p["skin"], back))}
    a["handL"] = {"handL": round_shape("handL", "ellipse", 0, -0.03, 0.115, 0.12, gradient=grad(p["skin"], back))}
    a["legL1"] = {"thighL": segment("legL1", 0.43, 0.15, grad(p["pants"], back))}
    a["legL2"] = {"shinL": segment("legL2", 0.41, 0.13, grad(p["pants"], back))}
    a["footL"] = {"bootL": poly("footL", [(-0.07, 0.1), (0.05, 0.1), (0.07, 0.02), (0.17, -0.0), (0.18, -0.05),
                                          (-0.08, -0.05)], gradient=grad(p["boots"], back))}
    a["legR1"] = {"thighR": segment("legR1", 0.43, 0.15, grad(p["pants"]))}
    a["legR2"] = {"shinR": segment("legR2", 0.41, 0.13, grad(p["pants"]))}
    a["footR"] = {"bootR": poly("footR", [(-0.07, 0.1), (0.05, 0.1), (0.07, 0.02), (0.17, -0.0), (0.18, -0.05),
                                          (-0.08, -0.05)], gradient=grad(p["boots"]))}
    a["pelvis"] = {"pelvis": round_shape("hip", "rect", 0, -0.02, 0.34, 0.2, radius=0.07, gradient=grad(p["pants"]))}
    a["torso"] = {"torso": poly("spine", [(-0.15, -0.04), (0.15, -0.04), (0.16, 0.24), (-0.16, 0.24)],
                                gradient=grad(p["tunic"]))}
    a["belt"] = {"belt": {"shapes": [
        round_shape("spine", "rect", 0, 0.0, 0.34, 0.07, radius=0.02, fill=p["belt"]),
        round_shape("spine", "rect", 0.05, 0.0, 0.07, 0.065, radius=0.015, fill=p["trim"]),
    ]}}
    a["chest"] = {"chest": poly("chest", [(-0.16, -0.02), (0.16, -0.02), (0.19, 0.2), (0.12, 0.27), (-0.13, 0.27),
                                          (-0.19, 0.2)], gradient=grad(p["tunic"]))}
    a["collar"] = {"collar": poly("chest", [(-0.1, 0.27), (0.1, 0.27), (0.05, 0.17), (0.0, 0.21), (-0.05, 0.17)],
                                  fill=p["trim"])}
    a["neck"] = {"neck": round_shape("neck", "rect", 0, 0.03, 0.1, 0.12, radius=0.03, gradient=grad(p["skin"]))}
    a["head"] = {"head": {"shapes": [
        round_shape("head", "ellipse", 0.015, 0.17, 0.36, 0.37, gradient=grad(p["skin"])),
        round_shape("head", "ellipse", 0.19, 0.12, 0.06, 0.075, fill=p["skin"][0]),  # nose
    ]}}
    a["hair"] = {"hair": poly("head", [(-0.2, 0.1), (-0.22, 0.2), (-0.17, 0.3), (-0.06, 0.37), (0.08, 0.375),
                                       (0.17, 0.33), (0.21, 0.25), (0.12, 0.27), (0.06, 0.23), (0.0, 0.27),
                                       (-0.06, 0.2), (-0.09, 0.12), (-0.13, 0.07)], gradient=grad(p["hair"]))}
    a["band"] = {"band": {"shapes": [
        poly("head", [(-0.19, 0.23), (0.19, 0.26), (0.19, 0.295), (-0.19, 0.27)], fill=p["band"]),
        poly("head", [(-0.19, 0.25), (-0.33, 0.2), (-0.36, 0.15), (-0.27, 0.2), (-0.19, 0.22)], fill=p["band"]),
    ]}}
    a["eye"] = {
        "eye": round_shape("head", "ellipse", 0.11, 0.19, 0.045, 0.075, fill="#1b1726", outline=False),
        "eyeClosed": poly("head", [(0.085, 0.175), (0.14, 0.175), (0.14, 0.19), (0.085, 0.19)], fill="#1b1726",
                          outline=False),
    }
    a["sword"] = {"sword": {"shapes": [
        poly("sword", to_upright_list("sword", [(0.14, -0.035), (0.8, -0.035), (0.95, 0.0), (0.8, 0.035),
                                                (0.14, 0.035)]), gradient=blade_gradient(p)),
        poly("sword", to_upright_list("sword", [(0.17, -0.006), (0.76, -0.006), (0.76, 0.006), (0.17, 0.006)]),
             fill=shade(p["metal"][0], 0.8), outline=False),
        round_shape("sword", "rect", *upright_point("sword", 0.12, 0), 0.04, 0.2, rotation=WORLD_ROT["sword"],
                    radius=0.015, fill=p["trim"]),
        round_shape("sword", "rect", *upright_point("sword", 0.03, 0), 0.16, 0.05, rotation=WORLD_ROT["sword"],
                    radius=0.02, fill=p["grip"]),
        round_shape("sword", "ellipse", *upright_point("sword", -0.06, 0), 0.06, 0.06, fill=p["trim"]),
    ]}}
    a["armR1"] = {"sleeveR": segment("armR1", 0.27, 0.115, grad(p["tunic"]))}
    a["armR2"] = {"forearmR": segment("armR2", 0.25, 0.1, grad(p["skin"]))}
    a["handR"] = {"handR": round_shape("handR", "ellipse", *upright_point("handR", 0.03, 0), 0.12, 0.125,
                                       gradient=grad(p["skin"]))}
    return a


def upright_point(bone, bx, by):
    """Bone-space point to upright axes (the inverse of to_bone)."""
    a = math.radians(WORLD_ROT[bone])
    return (bx * math.cos(a) - by * math.sin(a), bx * math.sin(a) + by * math.cos(a))


def to_upright_list(bone, pts):
    return [upright_point(bone, x, y) for x, y in pts]


def blade_gradient(p):
    # across the blade (edge to edge) reads as a bevel at phone size
    g = grad(p["metal"])
    g["from"] = [0.5, -0.035]
    g["to"] = [0.5, 0.035]
    return g


# draw order, back to front
SLOTS = [
    ("armL1", "armL1", "sleeveL"), ("armL2", "armL2", "forearmL"), ("handL", "handL", "handL"),
    ("legL1", "legL1", "thighL"), ("legL2", "legL2", "shinL"), ("footL", "footL", "bootL"),
    ("legR1", "legR1", "thighR"), ("legR2", "legR2", "shinR"), ("footR", "footR", "bootR"),
    ("pelvis", "hip", "pelvis"), ("torso", "spine", "torso"), ("belt", "spine", "belt"),
    ("neck", "neck", "neck"), ("chest", "chest", "chest"), ("collar", "chest", "collar"),
    ("head", "head", "head"), ("eye", "head", "eye"), ("hair", "head", "hair"), ("band", "head", "band"),
    ("sword", "sword", "sword"), ("armR1", "armR1", "sleeveR"), ("armR2", "armR2", "forearmR"),
    ("handR", "handR", "handR"),
]

# --- animation helpers -------------------------------------------------------
EASE = "sineInOut"


def rot(*keys, curve=EASE):
    """keys: (time, angle) or (time, angle, curve)."""
    return [{"time": k[0], "angle": k[1], "curve": k[2] if len(k) > 2 else curve} for k in keys]


def move(*keys, curve=EASE):
    return [{"time": k[0], "x": k[1], "y": k[2], "curve": k[3] if len(k) > 3 else curve} for k in keys]


def cycle(period, values, phase=0.0, curve=EASE):
    """Evenly spaced looping keys; the last key repeats the first."""
    n = len(values)
    keys = []
    for i in range(n + 1):
        t = round(period * i / n, 4)
        keys.append((t, values[(i + int(round(phase * n))) % n], curve))
    return keys


# Guard stance shared by idle and the attack recoveries.
GUARD = {"armR1": 22, "armR2": 48, "handR": -12, "armL1": -18, "armL2": 34, "legR1": 12, "legR2": -8,
         "footR": -4, "legL1": -14, "legL2": -6, "footL": 18}


def idle():
    b = {}
    b["hip"] = {"translate": move((0, 0, 0), (0.6, 0, -0.018), (1.2, 0, 0))}
    b["spine"] = {"rotate": rot((0, 0), (0.6, -2.5), (1.2, 0))}
    b["chest"] = {"rotate": rot((0, 0), (0.6, 2.0), (1.2, 0))}
    b["head"] = {"rotate": rot((0, 0), (0.4, -2), (0.9, 2), (1.2, 0))}
    b["armR1"] = {"rotate": rot((0, GUARD["armR1"]), (0.6, GUARD["armR1"] + 4), (1.2, GUARD["armR1"]))}
    b["armR2"] = {"rotate": rot((0, GUARD["armR2"]), (0.6, GUARD["armR2"] - 5), (1.2, GUARD["armR2"]))}
    b["handR"] = {"rotate": rot((0, GUARD["handR"]), (0.6, GUARD["handR"] + 4), (1.2, GUARD["handR"]))}
    b["armL1"] = {"rotate": rot((0, GUARD["armL1"]), (0.6, GUARD["armL1"] - 4), (1.2, GUARD["armL1"]))}
    b["armL2"] = {"rotate": rot((0, GUARD["armL2"]), (0.6, GUARD["armL2"] + 6), (1.2, GUARD["armL2"]))}
    # the knees give a little as the hip sinks, so the feet stay planted
    for leg, sign in (("R", 1), ("L", 1)):
        t, s, f = "leg%s1" % leg, "leg%s2" % leg, "foot%s" % leg
        b[t] = {"rotate": rot((0, GUARD[t]), (0.6, GUARD[t] + 3 * sign), (1.2, GUARD[t]))}
        b[s] = {"rotate": rot((0, GUARD[s]), (0.6, GUARD[s] - 6), (1.2, GUARD[s]))}
        b[f] = {"rotate": rot((0, GUARD[f]), (0.6, GUARD[f] + 3), (1.2, GUARD[f]))}
    return {"bones": b}


def gait(period, thigh, shin_lift, shin_plant, bob, lean, arm, elbow, sword_arm, foot):
    """Walk and run: the two legs half a cycle apart, arms against the legs."""
    b = {}
    q = period / 4
    b["hip"] = {"translate": move((0, 0, 0), (q, 0, bob), (2 * q, 0, 0), (3 * q, 0, bob), (period, 0, 0))}
    b["spine"] = {"rotate": rot((0, lean), (q, lean - 2), (2 * q, lean), (3 * q, lean - 2), (period, lean))}
    b["chest"] = {"rotate": rot((0, 2), (2 * q, -2), (period, 2))}
    b["head"] = {"rotate": rot((0, -lean * 0.6), (q, -lean * 0.6 + 2), (2 * q, -lean * 0.6),
                               (3 * q, -lean * 0.6 + 2), (period, -lean * 0.6))}
    for leg, phase in (("R", 0.0), ("L", 0.5)):
        t, s, f = "leg%s1" % leg, "leg%s2" % leg, "foot%s" % leg
        b[t] = {"rotate": rot(*cycle(period, [thigh, thigh * 0.3, -thigh, -thigh * 0.1], phase))}
        b[s] = {"rotate": rot(*cycle(period, [-shin_plant, -shin_plant * 2, -shin_plant, -shin_lift], phase))}
        b[f] = {"rotate": rot(*cycle(period, [foot, 0, -foot * 0.5, foot * 1.5], phase))}
    b["armL1"] = {"rotate": rot(*cycle(period, [arm, 0, -arm, 0], 0.0))}
    b["armL2"] = {"rotate": rot(*cycle(period, [elbow, elbow * 1.3, elbow * 1.6, elbow * 1.3], 0.0))}
    b["armR1"] = {"rotate": rot(*cycle(period, [sword_arm - 8, sword_arm, sword_arm + 8, sword_arm], 0.0))}
    b["armR2"] = {"rotate": rot(*cycle(period, [GUARD["armR2"], GUARD["armR2"] + 6, GUARD["armR2"],
                                                GUARD["armR2"] + 6], 0.0))}
    b["handR"] = {"rotate": rot(*cycle(period, [GUARD["handR"], GUARD["handR"] - 6, GUARD["handR"],
                                                GUARD["handR"] - 6], 0.0))}
    return {"bones": b}


def attack(duration, windup, strike, events, arm1, arm2, hand, spine, hip_x, legs, hip_y=0.0):
    """A sword swing: guard → wind-up pose → strike pose → back to guard.

    arm1/arm2/hand/spine are (wind-up angle, strike angle); hip_x the lunge.
    events: (eventStart, eventCall, eventEnd) times.
    """
    t0, t1, t2 = 0.0, windup, strike
    settle = round(t2 + (duration - t2) * 0.45, 3)
    b = {}

    def swing(bone, guard, pair, over=8):
        return {"rotate": rot((t0, guard, "quadOut"), (t1, pair[0], "cubicIn"), (t2, pair[1], "quadOut"),
                              (settle, pair[1] + (guard - pair[1]) * 0.35 - over * 0.1, EASE), (duration, guard))}

    b["armR1"] = swing("armR1", GUARD["armR1"], arm1)
    b["armR2"] = swing("armR2", GUARD["armR2"], arm2)
    b["handR"] = swing("handR", GUARD["handR"], hand)
    b["spine"] = swing("spine", 0, spine)
    b["chest"] = {"rotate": rot((t0, 0, "quadOut"), (t1, spine[0] * 0.5, "cubicIn"), (t2, spine[1] * 0.6, "quadOut"),
                                (duration, 0))}
    b["head"] = {"rotate": rot((t0, 0), (t1, -spine[0] * 0.6), (t2, -spine[1] * 0.7), (duration, 0))}
    b["armL1"] = {"rotate": rot((t0, GUARD["armL1"]), (t1, 30, "cubicIn"), (t2, -45, "quadOut"), (duration, GUARD["armL1"]))}
    b["armL2"] = {"rotate": rot((t0, GUARD["armL2"]), (t1, 60), (t2, 20), (duration, GUARD["armL2"]))}
    b["hip"] = {"translate": move((t0, 0, 0, "quadOut"), (t1, -hip_x * 0.25, hip_y, "cubicIn"),
                                  (t2, hip_x, hip_y - 0.03, "quadOut"), (settle, hip_x * 0.8, -0.02), (duration, 0, 0))}
    for bone, (wind, hit) in legs.items():
        b[bone] = {"rotate": rot((t0, GUARD[bone]), (t1, wind, "cubicIn"), (t2, hit, "quadOut"),
                                 (settle, hit + (GUARD[bone] - hit) * 0.3), (duration, GUARD[bone]))}
    names = ("eventStart", "eventCall", "eventEnd")
    return {"bones": b, "events": [{"time": t, "name": n} for t, n in zip(events, names)], "duration": duration}


def atk1():
    # overhead diagonal cut
    return attack(0.5, 0.13, 0.23, (0.12, 0.24, 0.3), arm1=(158, 18), arm2=(32, 6), hand=(28, -38),
                  spine=(10, -14), hip_x=0.1,
                  legs={"legR1": (8, 34), "legR2": (-10, -18), "footR": (0, -14),
                        "legL1": (-10, -26), "legL2": (-8, -10), "footL": (16, 30)})


def atk2():
    # rising backhand sweep
    return attack(0.5, 0.12, 0.22, (0.11, 0.23, 0.29), arm1=(-40, 150), arm2=(70, 10), hand=(-40, 30),
                  spine=(-12, 12), hip_x=0.12,
                  legs={"legR1": (20, 38), "legR2": (-30, -12), "footR": (-6, -20),
                        "legL1": (-20, -30), "legL2": (-20, -6), "footL": (22, 30)}, hip_y=-0.05)


def atk3():
    # crouch, then a long lunging thrust: the finisher
    a = attack(0.7, 0.24, 0.34, (0.23, 0.36, 0.46), arm1=(-35, 125), arm2=(95, 0), hand=(-20, -88),
               spine=(16, -24), hip_x=0.32,
               legs={"legR1": (30, 62), "legR2": (-60, -34), "footR": (-20, -28),
                     "legL1": (-10, -40), "legL2": (-55, -8), "footL": (40, 40)}, hip_y=-0.1)
    return a


def death():
    # recoil, then topple backwards from the hip, bounce once and lie still
    b = {}
    b["hip"] = {
        "rotate": rot((0, 0), (0.18, -8, "quadOut"), (0.62, 86, "quadIn"), (0.72, 78, "quadOut"), (0.8, 84, "quadIn"),
                      (1.0, 84)),
        "translate": move((0, 0, 0), (0.18, -0.06, -0.04), (0.62, -0.12, -0.76, "quadIn"),
                          (0.72, -0.12, -0.7, "quadOut"), (0.8, -0.12, -0.76), (1.0, -0.12, -0.76)),
    }
    b["spine"] = {"rotate": rot((0, 0), (0.18, -16), (0.5, 8), (0.7, 2), (1.0, 0))}
    b["chest"] = {"rotate": rot((0, 0), (0.18, -6), (0.6, 4), (1.0, 0))}
    b["head"] = {"rotate": rot((0, 0), (0.18, 20), (0.55, -18), (0.72, 8), (0.85, -2), (1.0, 0))}
    b["armR1"] = {"rotate": rot((0, GUARD["armR1"]), (0.18, 70), (0.6, 200), (0.72, 170), (0.85, 178), (1.0, 178))}
    b["armR2"] = {"rotate": rot((0, GUARD["armR2"]), (0.3, 30), (0.7, 8), (1.0, 6))}
    b["handR"] = {"rotate": rot((0, GUARD["handR"]), (0.4, -40), (0.8, -90), (1.0, -90))}
    b["armL1"] = {"rotate": rot((0, GUARD["armL1"]), (0.2, 60), (0.6, 190), (0.72, 160), (0.85, 170), (1.0, 170))}
    b["armL2"] = {"rotate": rot((0, GUARD["armL2"]), (0.5, 20), (1.0, 12))}
    b["legR1"] = {"rotate": rot((0, GUARD["legR1"]), (0.25, 30), (0.62, 10), (0.72, 16), (1.0, 8))}
    b["legR2"] = {"rotate": rot((0, GUARD["legR2"]), (0.25, -50), (0.62, -10), (0.72, -24), (1.0, -12))}
    b["footR"] = {"rotate": rot((0, GUARD["footR"]), (0.6, 20), (1.0, 12))}
    b["legL1"] = {"rotate": rot((0, GUARD["legL1"]), (0.3, 16), (0.62, -2), (0.72, 6), (1.0, 0))}
    b["legL2"] = {"rotate": rot((0, GUARD["legL2"]), (0.3, -34), (0.62, -6), (0.72, -16), (1.0, -6))}
    slots = {"eye": {"attachment": [{"time": 0, "name": "eye"}, {"time": 0.2, "name": "eyeClosed"}]}}
    return {"bones": b, "slots": slots, "duration": 1.0}


def bones_json():
    out = []
    for name, parent, x, y, r, length in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for k, v in (("x", x), ("y", y), ("rotation", r), ("length", length)):
            if v:
                b[k] = v
        out.append(b)
    return out


def skins_json():
    base = attachments(PALETTES["default"])
    skins = {"default": base}
    for name, pal in PALETTES.items():
        if name == "default":
            continue
        variant = attachments(pal)
        # only what differs from the default skin
        skins[name] = {slot: atts for slot, atts in variant.items() if atts != base[slot]}
    return skins


def main():
    doc = {
        "scale": 1,
        "bones": bones_json(),
        "slots": [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS],
        "skins": skins_json(),
        "animations": {
            "idle": idle(),
            "walk": gait(0.8, thigh=26, shin_lift=55, shin_plant=6, bob=0.03, lean=-4, arm=26, elbow=22,
                         sword_arm=GUARD["armR1"], foot=10),
            "run": gait(0.5, thigh=44, shin_lift=95, shin_plant=12, bob=0.06, lean=-14, arm=40, elbow=70,
                        sword_arm=GUARD["armR1"] - 10, foot=18),
            "atk1": atk1(),
            "atk2": atk2(),
            "atk3": atk3(),
            "death": death(),
        },
    }
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
