"""Stage 3 (the ice realm: yeti, frost sprite, penguin bomb, ice knight, ice
bat) and stage 4 (the volcanic fortress: imp, magma slime, lava golem,
hellhound, skeleton gunner)."""
from enemies_forest_desert import DARK, anchors, glow_eye
from enemy_plans import (biped_anims, biped_bones, blob_anims, blob_bones, cast_attack, draw_arm, draw_leg,
                         draw_quad_leg, flyer_anims, flyer_bones, flyer_shot, flyer_strike, gun_attack, polar,
                         quad_anims, quad_bite, quad_bones, quad_leap, swing_attack, throw_attack, thrust_attack)
from enemy_rig import Rig, arc_band, capsule, circle, ellipse, poly, rect, shade, star

# ----------------------------------------------------------------------------- ice
YETI = ("#a9bfd8", "#f4f8ff")
YETI_SKIN = ("#4a6a9a", "#7fa2d0")


def enemy32():
    """Yeti: a wide hunched mass of white fur, long arms, tiny legs."""
    r = Rig(outline=0.028)
    J = biped_bones(r, thigh=0.2, shin=0.2, foot=0.14, torso=0.66, lean=22, arm1=0.38, arm2=0.36, hip_w=0.22,
                    arm_angle=-96, fore_angle=-100, neck=0.0)
    draw_arm(r, J, "B", (YETI, YETI, YETI_SKIN), thick=0.2, hand_d=0.2)
    draw_leg(r, J, "B", (YETI, YETI, YETI_SKIN), thick=0.2)
    draw_leg(r, J, "F", (YETI, YETI, YETI_SKIN), thick=0.2)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [poly([(hx + 0.3, hy - 0.12), (hx + 0.36, hy + 0.3), (tx + 0.3, ty + 0.04), (tx + 0.05, ty + 0.16),
                                    (tx - 0.26, ty + 0.02), (hx - 0.3, hy + 0.18), (hx - 0.22, hy - 0.14)], grad=YETI),
                              ellipse(hx - 0.08, hy + 0.22, 0.3, 0.38, fill="#c7d8ec", outline=False)])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.12, ny - 0.02, 0.34, 0.3, grad=YETI),
                            ellipse(nx - 0.18, ny - 0.04, 0.22, 0.18, grad=YETI_SKIN),
                            poly([(nx - 0.27, ny - 0.08), (nx - 0.12, ny - 0.08), (nx - 0.14, ny - 0.13), (nx - 0.25, ny - 0.12)],
                                 fill="#1a2230", outline=False),
                            poly([(nx - 0.24, ny - 0.08), (nx - 0.22, ny - 0.04), (nx - 0.2, ny - 0.08)], fill="#ffffff",
                                 outline=False),
                            poly([(nx - 0.02, ny + 0.08), (nx + 0.06, ny + 0.2), (nx + 0.08, ny + 0.06)], fill="#e8eef8")]
             + glow_eye(nx - 0.2, ny + 0.01, 0.05, "#ff4a4a"))
    draw_arm(r, J, "F", (YETI, YETI, YETI_SKIN), thick=0.22, hand_d=0.24)
    anchors(r, hp=(0, 1.55), extra=[("hitPoint", "handF", *J["handF"])])
    biped_anims(r, J, heavy=0.8, size=1.2, attack=swing_attack("attack", 0.95, 0.38, 0.54, [(0.5, "hitOn"), (0.66, "hitOff")],
                                                               arm=(150, 320), both_arms=True, lunge=0.1, crouch=0.08))
    return r


def enemy33():
    """Frost sprite: a crystal body between four shard wings; fires two shards."""
    r = Rig()
    J = flyer_bones(r, lift=1.0, wing=0.4, head=(-0.02, 0.2), tail=(0.0, -0.2), wing_ang=40, wing2=True)
    ice = ("#5ab8e8", "#d8f6ff")
    r.slot("wingB1", "wingB1", poly([(0.06, 1.1), (0.32, 1.34), (0.4, 1.12), (0.16, 1.02)], grad=("#7fd0f4aa", "#e8faffcc")))
    r.slot("wingB2", "wingB2", poly([(0.28, 1.24), (0.5, 1.4), (0.46, 1.2)], grad=("#7fd0f4aa", "#e8faffcc")))
    r.slot("tail", "tail", poly([(-0.08, 0.86), (0.08, 0.86), (0.0, 0.58)], grad=ice))
    r.slot("body", "body", [poly([(0.0, 1.22), (0.14, 1.0), (0.0, 0.8), (-0.14, 1.0)], grad=ice),
                            poly([(0.0, 1.16), (0.05, 1.0), (0.0, 0.88), (-0.05, 1.0)], fill="#ffffff", outline=False)])
    hx, hy = J["head"]
    r.slot("head", "head", [circle(hx, hy + 0.05, 0.2, grad=("#a8e4ff", "#ffffff")),
                            star(hx + 0.02, hy + 0.2, 0.1, 0.04, 5, fill="#bff0ff")]
             + glow_eye(hx - 0.05, hy + 0.05, 0.06, "#1a6ad8"))
    r.slot("wingF1", "wingF1", poly([(-0.02, 1.1), (0.22, 1.36), (0.32, 1.12), (0.1, 1.02)], grad=("#8fdcf8bb", "#f0fcffdd")))
    r.slot("wingF2", "wingF2", poly([(0.22, 1.26), (0.4, 1.44), (0.38, 1.22)], grad=("#8fdcf8bb", "#f0fcffdd")))
    r.slot("orb", "body", circle(-0.22, 0.98, 0.1, fill="#d8f6ffcc", outline=0.012))
    anchors(r, hp=(0, 1.55), extra=[("muzzle", "body", -0.24, 0.98)])
    flyer_anims(r, J)
    flyer_shot(r, "attack", 0.9, [0.35, 0.6])
    r.anims["attack"].color("orb", (0, "#ffffffff"), (0.3, "#7fe0ffff"), (0.36, "#ffffffff"), (0.55, "#7fe0ffff"),
                            (0.61, "#ffffffff"), (0.9, "#ffffffff"))
    return r


def enemy41():
    """Penguin bomb: a waddling penguin hugging a round bomb."""
    r = Rig()
    J = blob_bones(r, body_h=0.6, foot_dx=0.1, fuse=(0.0, 0.0))
    for side, dx in (("B", 0.1), ("F", -0.1)):
        k = 0.8 if side == "B" else 1.0
        r.slot("foot%s" % side, "foot%s" % side, poly([(dx + 0.04, 0.08), (dx - 0.14, 0.02), (dx - 0.14, -0.0), (dx + 0.06, 0.0)],
                                                      fill=shade("#f09a1a", k)))
    r.slot("bodyBack", "body", ellipse(0.02, 0.38, 0.48, 0.66, grad=("#1c2434", "#3a4a68")))
    r.slot("belly", "body", ellipse(-0.06, 0.34, 0.32, 0.5, grad=("#d8e2ee", "#ffffff")))
    r.slot("head", "top", [ellipse(-0.02, 0.74, 0.34, 0.28, grad=("#1c2434", "#3a4a68")),
                           poly([(-0.16, 0.74), (-0.32, 0.7), (-0.16, 0.66)], fill="#f09a1a")]
             + glow_eye(-0.1, 0.77, 0.06, "#ffffff"))
    r.slot("bomb", "body", [circle(-0.14, 0.28, 0.3, grad=("#1a1a22", "#4a4a5a")),
                            ellipse(-0.2, 0.36, 0.08, 0.05, fill="#8a8aa0", outline=False),
                            rect(-0.14, 0.44, 0.1, 0.06, radius=0.01, fill="#6a6a7a")])
    r.bone("fuseTip", "body", -0.14, 0.48, 70, 0.1)
    r.slot("fuse", "fuseTip", [capsule(-0.14, 0.46, -0.1, 0.58, 0.03, fill="#8a6040"),
                               star(-0.09, 0.6, 0.06, 0.025, 5, fill="#ffd23a", outline=0.01)])
    r.slot("flipper", "body", ellipse(0.08, 0.34, 0.12, 0.32, rot=-20, grad=("#1c2434", "#3a4a68")))
    anchors(r, hp=(0, 1.0))
    blob_anims(r, J, hop=True, body_slots=("bodyBack", "bomb"), fuse_slot="fuse")
    return r


ARMOR = ("#5a7aa8", "#c8dcf4")


def enemy42():
    """Ice knight: tall and armoured with a crested helm; its spear calls up ice spikes."""
    r = Rig()
    J = biped_bones(r, thigh=0.4, shin=0.38, foot=0.14, torso=0.5, lean=0, arm1=0.28, arm2=0.26, hip_w=0.14,
                    arm_front_angle=-80, fore_front_angle=-170, weapon_angle=95, weapon_len=1.2)
    draw_arm(r, J, "B", (ARMOR, ARMOR, ARMOR), thick=0.11)
    draw_leg(r, J, "B", (ARMOR, ARMOR, ("#2a3a58", "#4a6088")), thick=0.13)
    cape = ("#1e3a6a", "#3a6ab0")
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("cape", "chest", poly([(tx + 0.12, ty), (tx + 0.28, hy - 0.4), (hx + 0.06, hy - 0.5), (hx + 0.12, hy)], grad=cape))
    draw_leg(r, J, "F", (ARMOR, ARMOR, ("#2a3a58", "#4a6088")), thick=0.13)
    r.slot("torso", "chest", [poly([(tx + 0.18, ty), (tx - 0.2, ty), (hx - 0.16, hy - 0.02), (hx + 0.16, hy - 0.02)], grad=ARMOR),
                              poly([(hx + 0.18, hy + 0.02), (hx - 0.18, hy + 0.02), (hx - 0.22, hy - 0.2), (hx + 0.2, hy - 0.2)],
                                   grad=("#3a5a88", "#7aa0d0")),
                              star(tx - 0.01, ty - 0.18, 0.08, 0.03, 6, fill="#bff0ff")])
    nx, ny = J["neck"]
    r.slot("head", "head", [rect(nx, ny + 0.15, 0.3, 0.32, radius=0.1, grad=ARMOR),
                            rect(nx - 0.06, ny + 0.15, 0.18, 0.05, radius=0.02, fill=DARK, outline=False),
                            poly([(nx + 0.04, ny + 0.3), (nx + 0.22, ny + 0.5), (nx + 0.16, ny + 0.28)], fill="#bff0ff"),
                            poly([(nx - 0.04, ny + 0.3), (nx + 0.02, ny + 0.48), (nx + 0.06, ny + 0.3)], fill="#e8faff")]
             + glow_eye(nx - 0.09, ny + 0.15, 0.045, "#7ff0ff"))
    wx, wy = J["weapon"]
    tip = polar((wx, wy), 1.05, 95)
    r.slot("weapon", "weapon", [capsule(*polar((wx, wy), -0.28, 95), *polar((wx, wy), 0.92, 95), 0.05, grad=("#3a3050", "#6a5a88")),
                                poly([polar((wx, wy), 0.88, 95), (tip[0] + 0.07, tip[1] - 0.12), polar((wx, wy), 1.22, 95),
                                      (tip[0] - 0.09, tip[1] - 0.1)], grad=("#7fd0f4", "#ffffff"))])
    draw_arm(r, J, "F", (ARMOR, ARMOR, ARMOR), thick=0.12)
    anchors(r, hp=(0, 1.9), extra=[("skillPoint", "root", -0.7, 0.0)])
    # a thrust of the spear into the ground: the spikes rise in front
    biped_anims(r, J, arm_hold=0.7, attack=thrust_attack("attack", 0.85, 0.3, 0.45, [(0.45, "hitOn"), (0.6, "hitOff")],
                                                          back=-20, forth=-60, fore=(50, -30), lunge=0.12))
    return r


def enemy43():
    """Ice bat: wide leathery wings and fangs; swoops down to bite."""
    r = Rig()
    J = flyer_bones(r, lift=1.1, wing=0.6, head=(-0.12, 0.1), tail=(0.1, -0.1), wing_ang=20, wing2=True)
    wing = ("#2a3a6a", "#5a78b8")

    def bat_wing(x0, y0, k):
        return poly([(x0, y0), (x0 + 0.3, y0 + 0.16), (x0 + 0.32, y0 + 0.02), (x0 + 0.2, y0 - 0.04), (x0 + 0.12, y0 - 0.12),
                     (x0 + 0.04, y0 - 0.06)], grad=(shade(wing[0], k), shade(wing[1], k)))

    r.slot("wingB1", "wingB1", bat_wing(0.06, 1.2, 0.75))
    r.slot("wingB2", "wingB2", poly([(0.34, 1.32), (0.68, 1.36), (0.62, 1.2), (0.52, 1.22), (0.46, 1.12), (0.36, 1.22)],
                                    grad=(shade(wing[0], 0.75), shade(wing[1], 0.75))))
    r.slot("body", "body", ellipse(0.02, 1.08, 0.3, 0.34, grad=("#6a88c8", "#b8d0f4")))
    r.slot("tail", "tail", capsule(0.08, 0.96, 0.04, 0.86, 0.06, fill="#6a88c8"))
    hx, hy = J["head"]
    r.slot("head", "head", [circle(hx, hy, 0.24, grad=("#6a88c8", "#b8d0f4")),
                            poly([(hx + 0.02, hy + 0.08), (hx + 0.1, hy + 0.26), (hx + 0.1, hy + 0.06)], grad=("#6a88c8", "#b8d0f4")),
                            poly([(hx - 0.08, hy + 0.08), (hx - 0.06, hy + 0.26), (hx + 0.02, hy + 0.1)], grad=("#6a88c8", "#b8d0f4")),
                            poly([(hx - 0.1, hy - 0.06), (hx - 0.08, hy - 0.14), (hx - 0.06, hy - 0.06)], fill="#ffffff", outline=0.008),
                            poly([(hx - 0.04, hy - 0.06), (hx - 0.02, hy - 0.14), (hx, hy - 0.06)], fill="#ffffff", outline=0.008)]
             + glow_eye(hx - 0.06, hy + 0.02, 0.06, "#ff3a6a"))
    r.slot("wingF1", "wingF1", bat_wing(-0.02, 1.2, 1.0))
    r.slot("wingF2", "wingF2", poly([(0.26, 1.32), (0.6, 1.38), (0.54, 1.2), (0.44, 1.22), (0.38, 1.12), (0.28, 1.22)], grad=wing))
    anchors(r, hp=(0, 1.6), extra=[("mouth", "head", hx - 0.06, hy - 0.1)])
    flyer_anims(r, J)
    flyer_strike(r, "attack", 0.75, 0.36, [(0.34, "hitOn"), (0.52, "hitOff")], lunge=0.5, dive=-0.35)
    return r


# ----------------------------------------------------------------------------- volcano
IMP = ("#a8241a", "#f05a3a")


def enemy51():
    """Fire imp: small, horned and winged, with a trident and a pointed tail."""
    r = Rig()
    J = biped_bones(r, thigh=0.2, shin=0.2, foot=0.1, torso=0.3, lean=10, arm1=0.2, arm2=0.18, hip_w=0.1,
                    weapon_angle=100, weapon_len=0.9, arm_front_angle=-130, fore_front_angle=160)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.bone("wings", "chest", tx + 0.06, ty - 0.04, 60, 0.3)
    r.bone("imptail", "hip", hx + 0.1, hy - 0.04, -20, 0.35)
    r.slot("wings", "wings", [poly([(tx + 0.06, ty - 0.04), (tx + 0.4, ty + 0.3), (tx + 0.36, ty + 0.1), (tx + 0.44, ty + 0.0),
                                    (tx + 0.3, ty - 0.06), (tx + 0.3, ty - 0.16)], grad=("#3a1a22", "#7a3040"))])
    r.slot("imptail", "imptail", [capsule(hx + 0.1, hy - 0.04, hx + 0.4, hy - 0.16, 0.04, fill=IMP[0]),
                                  poly([(hx + 0.38, hy - 0.1), (hx + 0.5, hy - 0.2), (hx + 0.38, hy - 0.22)], fill=IMP[0])])
    draw_arm(r, J, "B", (IMP, IMP, IMP), thick=0.07)
    draw_leg(r, J, "B", (IMP, IMP, ("#2a1416", "#4a2428")), thick=0.08)
    draw_leg(r, J, "F", (IMP, IMP, ("#2a1416", "#4a2428")), thick=0.08)
    r.slot("torso", "chest", [ellipse((hx + tx) / 2, (hy + ty) / 2, 0.26, 0.36, grad=IMP),
                              poly([(hx + 0.12, hy + 0.0), (hx - 0.12, hy + 0.0), (hx - 0.1, hy - 0.1), (hx + 0.1, hy - 0.1)],
                                   fill="#2a1416")])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.02, ny + 0.12, 0.28, 0.26, grad=IMP),
                            poly([(nx + 0.02, ny + 0.22), (nx + 0.12, ny + 0.42), (nx + 0.1, ny + 0.2)], fill="#2a1416"),
                            poly([(nx - 0.08, ny + 0.22), (nx - 0.12, ny + 0.4), (nx - 0.02, ny + 0.22)], fill="#2a1416"),
                            poly([(nx - 0.14, ny + 0.06), (nx - 0.04, ny + 0.04), (nx - 0.1, ny + 0.02)], fill="#ffffff",
                                 outline=0.008)]
             + glow_eye(nx - 0.08, ny + 0.14, 0.06, "#ffe14a"))
    wx, wy = J["weapon"]
    top = polar((wx, wy), 0.72, 100)
    r.slot("weapon", "weapon", [capsule(*polar((wx, wy), -0.2, 100), *top, 0.04, fill="#3a2a2a"),
                                poly([(top[0] - 0.1, top[1] - 0.02), (top[0] + 0.12, top[1] + 0.02), (top[0] + 0.12, top[1] + 0.2),
                                      (top[0] + 0.06, top[1] + 0.06), (top[0] + 0.02, top[1] + 0.26), (top[0] - 0.02, top[1] + 0.06),
                                      (top[0] - 0.1, top[1] + 0.18)], grad=("#d88a1a", "#ffd23a"))])
    draw_arm(r, J, "F", (IMP, IMP, IMP), thick=0.075)
    anchors(r, hp=(0, 1.1), extra=[("hitPoint", "weapon", *top)])
    biped_anims(r, J, arm_hold=0.6, attack=thrust_attack("attack", 0.6, 0.22, 0.32, [(0.3, "hitOn"), (0.44, "hitOff")],
                                                          back=40, forth=-50, fore=(20, -30), lunge=0.18))
    for name in ("idle", "walk", "run"):
        per = {"idle": 1.3, "walk": 0.9, "run": 0.56}[name]
        r.anims[name].wave("wings", per / 2, 0, 14, cycles=2)
        r.anims[name].wave("imptail", per, 0, 14, phase=0.25)
    return r


def enemy52():
    """Magma slime: a molten blob with a cooled crust that hops and bursts."""
    r = Rig()
    J = blob_bones(r, body_h=0.5, feet=False)
    r.slot("body", "body", [poly([(-0.36, 0.06), (-0.38, 0.24), (-0.26, 0.44), (-0.06, 0.56), (0.16, 0.54), (0.34, 0.38),
                                  (0.4, 0.14), (0.36, 0.04)], grad=("#c83a10", "#ffb030")),
                            circle(-0.16, 0.2, 0.08, fill="#ffe070", outline=False),
                            circle(0.2, 0.3, 0.06, fill="#ffe070", outline=False)])
    r.slot("crust", "top", [poly([(-0.24, 0.44), (-0.06, 0.56), (0.16, 0.54), (0.3, 0.42), (0.14, 0.46), (0.04, 0.4), (-0.1, 0.46)],
                                 fill="#3a2420", outline=0.014),
                            poly([(0.26, 0.12), (0.38, 0.14), (0.36, 0.24)], fill="#3a2420", outline=0.012)]
             + glow_eye(-0.2, 0.32, 0.08, "#ffffff") + glow_eye(-0.06, 0.32, 0.07, "#ffffff"))
    anchors(r, hp=(0, 0.85))
    blob_anims(r, J, hop=True, body_slots=("body",), flash="#ffffffff")
    return r


ROCK = ("#3a2a2a", "#6a5048")


def enemy53():
    """Lava golem: a slab of black rock with glowing cracks; lobs magma."""
    r = Rig(outline=0.03)
    J = biped_bones(r, thigh=0.26, shin=0.26, foot=0.16, torso=0.6, lean=8, arm1=0.32, arm2=0.3, hip_w=0.26,
                    neck=0.02, arm_front_angle=-125, fore_front_angle=-150)
    draw_arm(r, J, "B", (ROCK, ROCK, ROCK), thick=0.2, hand_d=0.24)
    draw_leg(r, J, "B", (ROCK, ROCK, ROCK), thick=0.22)
    draw_leg(r, J, "F", (ROCK, ROCK, ROCK), thick=0.22)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [poly([(hx + 0.26, hy - 0.1), (tx + 0.34, ty - 0.04), (tx + 0.2, ty + 0.1), (tx - 0.26, ty + 0.06),
                                    (hx - 0.3, hy + 0.1), (hx - 0.2, hy - 0.12)], grad=ROCK),
                              capsule(hx - 0.02, hy + 0.02, hx + 0.08, hy + 0.22, 0.035, fill="#ff8a1a", outline=False),
                              capsule(hx + 0.08, hy + 0.22, hx - 0.04, hy + 0.34, 0.035, fill="#ff8a1a", outline=False),
                              capsule(hx - 0.04, hy + 0.34, hx + 0.06, hy + 0.5, 0.035, fill="#ff8a1a", outline=False),
                              circle(tx - 0.06, ty - 0.16, 0.14, fill="#ffb030", outline=0.014)])
    nx, ny = J["neck"]
    r.slot("head", "head", [poly([(nx + 0.12, ny), (nx + 0.1, ny + 0.2), (nx - 0.16, ny + 0.22), (nx - 0.2, ny + 0.02)], grad=ROCK),
                            rect(nx - 0.08, ny + 0.1, 0.18, 0.05, radius=0.01, fill="#ffb030", outline=False)])
    draw_arm(r, J, "F", (ROCK, ROCK, ROCK), thick=0.22, hand_d=0.26)
    hfx, hfy = J["handF"]
    r.slot("magma", "handF", circle(hfx - 0.04, hfy - 0.02, 0.16, grad=("#ff5a10", "#ffe070")))
    anchors(r, hp=(0, 1.7), extra=[("muzzle", "handF", hfx - 0.04, hfy - 0.02)])
    biped_anims(r, J, heavy=1.0, size=1.2, attack=throw_attack("attack", 1.0, 0.55, [(0.55, "shoot")], lean=10))
    r.anims["attack"].show("magma", (0, None), (0.12, "magma"), (0.55, None))
    # the magma ball only appears in the hand while a throw is wound up
    next(s for s in r.slots if s["name"] == "magma").pop("attachment")
    return r


HOUND = ("#2a1a1e", "#5a3038")


def enemy61():
    """Hellhound: a lean black hound with a burning mane; leaps, then bites."""
    r = Rig()
    J = quad_bones(r, body_len=0.9, hip_h=0.6, leg1=0.3, leg2=0.26, neck_len=0.2, neck_ang=150, tail_ang=10, tail_len=0.4)
    for leg in ("Rf", "Ff"):
        draw_quad_leg(r, J, leg[0], leg[1], HOUND)
    tx, ty = J["tail"]
    r.slot("tail1", "tail1", capsule(tx, ty, tx + 0.22, ty + 0.04, 0.06, fill=HOUND[0]))
    t2 = J["tail2"]
    r.slot("tail2", "tail2", poly([(t2[0], t2[1] - 0.03), (t2[0] + 0.26, t2[1] + 0.06), (t2[0] + 0.16, t2[1] + 0.1),
                                   (t2[0] + 0.22, t2[1] + 0.2), (t2[0] + 0.06, t2[1] + 0.08)], grad=("#ff5a10", "#ffd040")))
    rx, ry = J["rear"]
    fx, fy = J["front"]
    r.slot("body", "body", [poly([(rx + 0.1, ry - 0.06), (rx + 0.04, ry + 0.12), (fx + 0.2, fy + 0.12), (fx - 0.08, fy + 0.08),
                                  (fx - 0.1, fy - 0.1), (fx + 0.16, fy - 0.16), (rx - 0.2, ry - 0.08)], grad=HOUND),
                            capsule(fx + 0.22, fy - 0.02, rx - 0.12, ry + 0.02, 0.03, fill="#ff7a1a", outline=False)])
    r.slot("mane", "chest", poly([(fx + 0.3, fy + 0.1), (fx + 0.2, fy + 0.34), (fx + 0.1, fy + 0.2), (fx + 0.0, fy + 0.4),
                                  (fx - 0.06, fy + 0.18), (fx - 0.16, fy + 0.28), (fx - 0.1, fy + 0.06)],
                                 grad=("#ff4a10", "#ffe040")))
    for leg in ("Rn", "Fn"):
        draw_quad_leg(r, J, leg[0], leg[1], HOUND)
    hx, hy = J["head"]
    r.slot("jaw", "jaw", poly([(hx + 0.02, hy - 0.05), (hx - 0.3, hy - 0.1), (hx - 0.28, hy - 0.15), (hx - 0.02, hy - 0.14)],
                              grad=HOUND))
    r.slot("head", "head", [poly([(hx + 0.1, hy - 0.1), (hx + 0.12, hy + 0.08), (hx + 0.18, hy + 0.24), (hx + 0.0, hy + 0.12),
                                  (hx - 0.1, hy + 0.08), (hx - 0.36, hy - 0.0), (hx - 0.38, hy - 0.07), (hx - 0.1, hy - 0.1)],
                                 grad=HOUND),
                            poly([(hx - 0.3, hy - 0.08), (hx - 0.28, hy - 0.13), (hx - 0.25, hy - 0.08)], fill="#ffffff",
                                 outline=False)]
             + glow_eye(hx - 0.14, hy + 0.03, 0.07, "#ff3a10"))
    anchors(r, hp=(0, 1.05), extra=[("mouth", "head", hx - 0.36, hy - 0.08)])
    quad_anims(r, J)
    quad_leap(r, "leap", 1.0, 0.28, 0.72, [(0.28, "fly"), (0.76, "land")], hang=0.4)
    quad_bite(r, "bite", 0.6, 0.3, [(0.26, "hitOn"), (0.4, "hitOff")])
    return r


BONE = ("#c8c0a8", "#f4eedc")


def enemy62():
    """Skeleton gunner: a bony fortress guard with a fire cannon on his shoulder."""
    r = Rig()
    J = biped_bones(r, thigh=0.36, shin=0.34, foot=0.12, torso=0.46, lean=4, arm1=0.25, arm2=0.24, hip_w=0.12,
                    arm_front_angle=-120, fore_front_angle=175, weapon_angle=180, weapon_len=0.6)
    draw_arm(r, J, "B", (BONE, BONE, BONE), thick=0.05, hand_d=0.08)
    draw_leg(r, J, "B", (BONE, BONE, ("#3a2a2a", "#5a4040")), thick=0.06)
    draw_leg(r, J, "F", (BONE, BONE, ("#3a2a2a", "#5a4040")), thick=0.06)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    ribs = [capsule(hx + 0.14, hy + 0.16 + 0.07 * i, hx - 0.12, hy + 0.12 + 0.07 * i, 0.035, fill=BONE[1], outline=0.012)
            for i in range(4)]
    r.slot("torso", "chest", [capsule(hx, hy, tx, ty, 0.06, fill=BONE[0]),
                              ellipse(hx, hy - 0.02, 0.24, 0.12, fill=BONE[0])] + ribs +
             [poly([(tx + 0.2, ty + 0.02), (tx - 0.18, ty + 0.02), (tx - 0.14, ty - 0.1), (tx + 0.16, ty - 0.1)],
                   grad=("#5a2a1a", "#9a4a2a"))])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.01, ny + 0.16, 0.28, 0.3, grad=BONE),
                            rect(nx - 0.04, ny + 0.0, 0.16, 0.08, radius=0.02, fill=BONE[0]),
                            circle(nx - 0.07, ny + 0.17, 0.08, fill=DARK, outline=False),
                            poly([(nx - 0.02, ny + 0.3), (nx + 0.18, ny + 0.34), (nx + 0.16, ny + 0.22), (nx - 0.16, ny + 0.26)],
                                 grad=("#5a2a1a", "#9a4a2a"))]
             + glow_eye(nx - 0.07, ny + 0.17, 0.045, "#ff6a1a"))
    wx, wy = J["weapon"]
    r.slot("weapon", "weapon", [rect(wx - 0.18, wy + 0.02, 0.62, 0.16, radius=0.05, grad=("#2a2a36", "#5a5a70")),
                                rect(wx - 0.48, wy + 0.02, 0.1, 0.2, radius=0.02, grad=("#a85a1a", "#f0a040")),
                                capsule(wx + 0.02, wy - 0.04, wx + 0.06, wy - 0.16, 0.05, fill="#3a2a2a")])
    draw_arm(r, J, "F", (BONE, BONE, BONE), thick=0.05, hand_d=0.08)
    anchors(r, hp=(0, 1.75), extra=[("muzzle", "weapon", wx - 0.54, wy + 0.02)])
    biped_anims(r, J, arm_hold=0.9, attack=gun_attack("attack", 0.8, [0.4]))
    return r
