"""The body every hero shares: bone layout with per-hero proportions, the
standard limb/torso/head pieces and the stock animations (idle, walk, death,
entrance) that each hero script tunes with its own guard pose and flourishes.

Bone names follow the reference humanoid so tools and code that know one rig
know them all; each hero adds its weapon bones and the "fx*" spawn-point bones
the hero code places effects at.
"""
from rigkit import EASE, Rig, grad, shade

DEFAULT_PROPS = {
    "hip": 0.92, "spine": 0.22, "chest": 0.24, "neck": 0.08, "head": 0.34,
    "shoulder": 0.2, "arm1": 0.27, "arm2": 0.25, "leg1": 0.43, "leg2": 0.41, "hipW": 0.05,
    "armT": 0.115, "foreT": 0.1, "legT": 0.15, "shinT": 0.13, "torsoW": 0.32, "chestW": 0.38,
    "headW": 0.36, "headH": 0.37, "hand": 0.12, "foot": 1.0,
}

BACK = 0.78  # the far limbs are this much darker, which reads as depth


def props(**over):
    p = dict(DEFAULT_PROPS)
    p.update(over)
    return p


def skeleton(rig: Rig, P):
    rig.bone("root")
    rig.bone("hip", "root", 0, P["hip"], 0, 0.1)
    rig.bone("spine", "hip", 0, 0.02, 90, P["spine"])
    rig.bone("chest", "spine", P["spine"], 0, 0, P["chest"])
    rig.bone("neck", "chest", P["chest"], 0, 0, P["neck"])
    rig.bone("head", "neck", P["neck"], 0, -90, P["head"])
    for side, dy in (("L", 0.03), ("R", -0.02)):
        rig.bone("arm%s1" % side, "chest", P["shoulder"], dy, 180, P["arm1"])
        rig.bone("arm%s2" % side, "arm%s1" % side, P["arm1"], 0, 0, P["arm2"])
        rig.bone("hand%s" % side, "arm%s2" % side, P["arm2"], 0, 0, 0.08)
    for side, dx in (("L", -P["hipW"]), ("R", P["hipW"])):
        rig.bone("leg%s1" % side, "hip", dx, -0.03, -90, P["leg1"])
        rig.bone("leg%s2" % side, "leg%s1" % side, P["leg1"], 0, 0, P["leg2"])
        rig.bone("foot%s" % side, "leg%s2" % side, P["leg2"], 0, 90, 0.16)


# --- standard pieces ------------------------------------------------------------
def arm_slots(rig, P, side, sleeve, skin, glove=None, k=1.0, sleeve_len=1.0):
    """Upper arm (sleeve colour), forearm (skin or a bracer) and hand."""
    rig.slot("arm%s1" % side, "arm%s1" % side,
             {"sleeve" + side: rig.segment("arm%s1" % side, P["arm1"], P["armT"], grad(sleeve, k))})
    fore = sleeve if sleeve_len > 1.0 else skin
    rig.slot("arm%s2" % side, "arm%s2" % side,
             {"forearm" + side: rig.segment("arm%s2" % side, P["arm2"], P["foreT"], grad(fore, k))})
    h = P["hand"]
    hx, hy = rig.along("hand" + side, 0.03)
    rig.slot("hand" + side, "hand" + side,
             {"hand" + side: rig.ellipse("hand" + side, hx, hy, h, h * 1.04, gradient=grad(glove or skin, k))})


def leg_slots(rig, P, side, pants, boots, k=1.0, boot_top=None):
    rig.slot("leg%s1" % side, "leg%s1" % side,
             {"thigh" + side: rig.segment("leg%s1" % side, P["leg1"], P["legT"], grad(pants, k))})
    shin = [rig.segment("leg%s2" % side, P["leg2"], P["shinT"], grad(pants, k))]
    if boot_top:  # tall boots cover the lower shin
        shin.append(rig.taper("leg%s2" % side, P["leg2"] * 0.55, P["shinT"] * 1.08, P["shinT"] * 1.12,
                              gradient=grad(boots, k), start=P["leg2"] * 0.45))
    rig.slot("leg%s2" % side, "leg%s2" % side, {"shin" + side: shin if len(shin) > 1 else shin[0]})
    f = P["foot"]
    rig.slot("foot" + side, "foot" + side, {"boot" + side: rig.poly("foot" + side, [
        (-0.07 * f, 0.1), (0.05 * f, 0.1), (0.07 * f, 0.02), (0.17 * f, 0.0), (0.18 * f, -0.05), (-0.08 * f, -0.05)],
        gradient=grad(boots, k))})


def torso_slots(rig, P, top, pants, belt=None, trim=None, chest_shape=None):
    tw, cw = P["torsoW"], P["chestW"]
    rig.slot("pelvis", "hip", {"pelvis": rig.rect("hip", 0, -0.02, tw + 0.02, 0.2, radius=0.07, gradient=grad(pants))})
    rig.slot("torso", "spine", {"torso": rig.poly("spine", [(-tw / 2, -0.04), (tw / 2, -0.04), (tw / 2 + 0.01, P["spine"] + 0.02),
                                                            (-tw / 2 - 0.01, P["spine"] + 0.02)], gradient=grad(top))})
    if belt:
        shapes = [rig.rect("spine", 0, 0.0, tw + 0.02, 0.07, radius=0.02, fill=belt)]
        if trim:
            shapes.append(rig.rect("spine", 0.05, 0.0, 0.07, 0.065, radius=0.015, fill=trim))
        rig.slot("belt", "spine", {"belt": shapes})
    c = P["chest"]
    pts = chest_shape or [(-cw / 2 + 0.03, -0.02), (cw / 2 - 0.03, -0.02), (cw / 2, c * 0.83), (cw / 2 - 0.07, c * 1.12),
                          (-cw / 2 + 0.06, c * 1.12), (-cw / 2, c * 0.83)]
    rig.slot("chest", "chest", {"chest": rig.poly("chest", pts, gradient=grad(top))})


def head_slots(rig, P, skin, nose=True):
    w, h = P["headW"], P["headH"]
    rig.slot("neck", "neck", {"neck": rig.rect("neck", 0, 0.03, 0.1, 0.12, radius=0.03, gradient=grad(skin))})
    shapes = [rig.ellipse("head", 0.015, h * 0.46, w, h, gradient=grad(skin))]
    if nose:
        shapes.append(rig.ellipse("head", w * 0.53, h * 0.32, 0.06, 0.075, fill=skin[0]))
    rig.slot("head", "head", {"head": shapes})


def eye_slot(rig, P, color="#1b1726", x=0.11, y=0.19):
    rig.slot("eye", "head", {
        "eye": rig.ellipse("head", x, y, 0.045, 0.075, fill=color, outline=False),
        "eyeClosed": rig.poly("head", [(x - 0.025, y - 0.015), (x + 0.03, y - 0.015), (x + 0.03, y), (x - 0.025, y)],
                              fill=color, outline=False),
    })


# --- stock animations ------------------------------------------------------------
def idle(base, period=1.2, sink=0.018, breathe=2.0, extra=None):
    """Breathing guard: the hip sinks, the chest lifts, the knees give so the feet stay planted."""
    mid = {"hip@t": (0, -sink), "spine": base.get("spine", 0) - breathe * 1.2, "chest": base.get("chest", 0) + breathe,
           "legR1": base["legR1"] + 3, "legR2": base["legR2"] - 6, "footR": base["footR"] + 3,
           "legL1": base["legL1"] + 3, "legL2": base["legL2"] - 6, "footL": base["footL"] + 3,
           "head": base.get("head", 0) - 2}
    for b, d in (extra or {}).items():
        mid[b] = base.get(b, 0) + d if not isinstance(d, tuple) else d
    q = period / 3
    head2 = {"head": base.get("head", 0) + 2}
    return [(0, {}), (q, {**mid}), (2 * q, {**mid, **head2}), (period, {"_base": True})]


def death(base, fall=0.7, arm_fling=(200, 190), extra=None, duration=1.0):
    """Recoil, topple backwards from the hip, one bounce, lie still; the eyes shut."""
    keys = [
        (0, {}),
        (0.18, {"hip": -8, "hip@t": (-0.06, -0.04), "spine": -16, "chest": -6, "head": 20, "armR1": 70, "armL1": 60,
                "legR1": 30, "legR2": -50, "legL1": 16, "legL2": -34}, "quadOut"),
        (0.62, {"hip": 86, "hip@t": (-0.12, -fall), "spine": 8, "chest": 4, "head": -18, "armR1": arm_fling[0],
                "armR2": 8, "armL1": arm_fling[1], "armL2": 20, "legR1": 10, "legR2": -10, "legL1": -2, "legL2": -6,
                "footR": 20, "footL": 10}, "quadIn"),
        (0.72, {"hip": 78, "hip@t": (-0.12, -fall + 0.06), "head": 8, "armR1": arm_fling[0] - 30,
                "armL1": arm_fling[1] - 30, "legR1": 16, "legR2": -24, "legL1": 6, "legL2": -16}, "quadOut"),
        (0.82, {"hip": 84, "hip@t": (-0.12, -fall), "head": -2, "armR1": arm_fling[0] - 22, "armL1": arm_fling[1] - 20,
                "legR1": 8, "legR2": -12, "legL1": 0, "legL2": -6}, "quadIn"),
        (duration, {"head": 0, "spine": 0, "chest": 0}),
    ]
    if extra:
        for i, ch in extra.items():
            keys[i][1].update(ch)
    slots = {"eye": {"attachment": [(0, "eye"), (0.2, "eyeClosed")]}}
    return keys, slots


def drop_in(base, height=2.6, land=0.42, crouch=0.16, extra=None, duration=1.1):
    """Entrance: falls in from above the view, lands in a crouch, rises to the guard pose."""
    tuck = {"legR1": 50, "legR2": -70, "footR": -10, "legL1": 20, "legL2": -80, "footL": 0, "spine": -10}
    squat = {"hip@t": (0, -crouch), "legR1": 48, "legR2": -70, "footR": 22, "legL1": 10, "legL2": -62, "footL": 50,
             "spine": -18, "chest": -6, "head": 14}
    keys = [
        (0, {"hip@t": (0, height), **tuck}, "quadIn"),
        (land * 0.6, {"hip@t": (0, height * 0.4), "legR1": 30, "legR2": -30, "legL1": 6, "legL2": -40}, "quadIn"),
        (land, {**squat}, "quadOut"),
        (land + 0.14, {"hip@t": (0, -crouch * 1.2), "spine": -22}, EASE),
        (land + 0.42, {"_base": True, "hip@t": (0, 0.02), "spine": 3}, EASE),
        (duration, {"_base": True}),
    ]
    if extra:
        for i, ch in extra.items():
            keys[i][1].update(ch)
    return keys


def shade_pair(pair, k):
    return (shade(pair[0], k), shade(pair[1], k))
