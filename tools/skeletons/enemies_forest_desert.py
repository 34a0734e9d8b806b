"""Stage 1 (the forest: a wolf, goblins, a walking toadstool bomb, a hornet)
and stage 2 (the desert: scorpion, mummy, cobra, scarab bomb, sand wraith)."""
from enemy_plans import (biped_anims, biped_bones, blob_anims, blob_bones, draw_arm, draw_leg, flyer_anims,
                         flyer_bones, flyer_shot, flyer_strike, polar, quad_anims, quad_bones, quad_leap,
                         serpent_anims, serpent_bones, swing_attack, throw_attack, cast_attack, draw_quad_leg)
from enemy_rig import Rig, capsule, circle, ellipse, poly, rect, shade, star

EYE = "#fff4c2"
DARK = "#1b1726"


def glow_eye(x, y, d, color="#ffe14a"):
    return [circle(x, y, d, fill=color, outline=0.012), circle(x - d * 0.15, y, d * 0.4, fill=DARK, outline=False)]


def anchors(rig, hp=None, extra=()):
    """Empty bones that the enemy templates hang things on."""
    if hp:
        rig.bone("hpAnchor", "root", *hp, 0, 0.05)
    for name, parent, x, y in extra:
        rig.bone(name, parent, x, y, 0, 0.05)


# ----------------------------------------------------------------------------- forest
FUR = ("#4a4f63", "#8a90a8")


def enemy11():
    """Forest wolf: the leaper. Long low body, pointed ears, bushy tail."""
    r = Rig()
    J = quad_bones(r, body_len=0.85, hip_h=0.56, leg1=0.27, leg2=0.25, neck_len=0.2, neck_ang=140, tail_ang=25)
    for leg in ("Rf", "Ff"):
        draw_quad_leg(r, J, leg[0], leg[1], FUR)
    tx, ty = J["tail"]
    r.slot("tail1", "tail1", ellipse(tx + 0.12, ty + 0.07, 0.3, 0.14, rot=25, grad=("#3d4254", "#7b819a")))
    t2 = J["tail2"]
    r.slot("tail2", "tail2", poly([(t2[0] - 0.05, t2[1] - 0.06), (t2[0] + 0.22, t2[1] + 0.02), (t2[0] + 0.3, t2[1] + 0.12),
                                   (t2[0] + 0.12, t2[1] + 0.09), (t2[0] - 0.04, t2[1] + 0.07)],
                                  grad=("#d9dce6", "#9aa0b8")))
    rx, ry = J["rear"]
    fx, fy = J["front"]
    r.slot("body", "body", poly([(rx + 0.12, ry - 0.04), (rx + 0.06, ry + 0.14), (fx + 0.2, fy + 0.16), (fx - 0.06, fy + 0.1),
                                 (fx - 0.1, fy - 0.08), (fx + 0.1, fy - 0.2), (rx - 0.2, ry - 0.13), (rx + 0.05, ry - 0.16)],
                                grad=FUR))
    r.slot("mane", "chest", poly([(fx + 0.24, fy + 0.16), (fx + 0.05, fy + 0.22), (fx - 0.1, fy + 0.12), (fx - 0.14, fy - 0.1),
                                  (fx - 0.02, fy - 0.22), (fx + 0.06, fy - 0.08), (fx + 0.14, fy + 0.04)],
                                 grad=("#6a7088", "#b8bccc")))
    for leg in ("Rn", "Fn"):
        draw_quad_leg(r, J, leg[0], leg[1], FUR)
    hx, hy = J["head"]
    r.slot("jaw", "jaw", poly([(hx + 0.02, hy - 0.06), (hx - 0.28, hy - 0.1), (hx - 0.26, hy - 0.14), (hx - 0.02, hy - 0.14)],
                              grad=("#3d4254", "#6a7088")))
    r.slot("head", "head", [
        poly([(hx + 0.1, hy - 0.1), (hx + 0.12, hy + 0.08), (hx + 0.06, hy + 0.26), (hx - 0.02, hy + 0.12),
              (hx - 0.1, hy + 0.09), (hx - 0.34, hy - 0.02), (hx - 0.36, hy - 0.07), (hx - 0.1, hy - 0.1)], grad=FUR),
        poly([(hx + 0.04, hy + 0.12), (hx + 0.06, hy + 0.22), (hx + 0.0, hy + 0.13)], fill="#c7637a", outline=False),
        circle(hx - 0.35, hy - 0.05, 0.06, fill=DARK, outline=False),
        poly([(hx - 0.26, hy - 0.09), (hx - 0.24, hy - 0.13), (hx - 0.21, hy - 0.09)], fill="#ffffff", outline=False),
    ] + glow_eye(hx - 0.12, hy + 0.03, 0.07))
    anchors(r, hp=(0, 1.0), extra=[("mouth", "head", hx - 0.34, hy - 0.08)])
    quad_anims(r, J)
    quad_leap(r, "pounce", 1.1, 0.3, 0.78, [(0.3, "jump"), (0.9, "jumpEnd")])
    return r


GOBLIN_SKIN = ("#4f8a2c", "#8cc84b")


def goblin_head(r, J, hood=None, ear=True):
    hx, hy = J["neck"]
    shapes = []
    if ear:
        shapes.append(poly([(hx + 0.05, hy + 0.2), (hx + 0.34, hy + 0.3), (hx + 0.1, hy + 0.12)], grad=GOBLIN_SKIN))
    shapes += [
        ellipse(hx - 0.02, hy + 0.16, 0.34, 0.3, grad=GOBLIN_SKIN),
        poly([(hx - 0.15, hy + 0.16), (hx - 0.31, hy + 0.06), (hx - 0.15, hy + 0.08)], grad=GOBLIN_SKIN),
        poly([(hx - 0.14, hy + 0.06), (hx - 0.02, hy + 0.04), (hx - 0.04, hy + 0.0), (hx - 0.13, hy + 0.02)],
             fill="#2b1a12", outline=False),
        poly([(hx - 0.1, hy + 0.05), (hx - 0.08, hy + 0.0), (hx - 0.06, hy + 0.05)], fill="#ffffff", outline=False),
    ] + glow_eye(hx - 0.09, hy + 0.19, 0.08, "#ffd23a")
    if hood:
        shapes.append(poly([(hx + 0.17, hy + 0.08), (hx + 0.2, hy + 0.28), (hx + 0.02, hy + 0.38), (hx - 0.16, hy + 0.3),
                            (hx - 0.19, hy + 0.22), (hx - 0.02, hy + 0.25), (hx + 0.06, hy + 0.12)], grad=hood))
    else:
        shapes.append(poly([(hx - 0.17, hy + 0.25), (hx - 0.02, hy + 0.2), (hx + 0.15, hy + 0.24)], fill="#2f3a1c",
                           outline=0.012))
    r.slot("head", "head", shapes)


def enemy12():
    """Goblin brute: squat, pot-bellied, a spiked club in hand."""
    r = Rig()
    J = biped_bones(r, thigh=0.2, shin=0.18, foot=0.1, torso=0.42, lean=14, arm1=0.24, arm2=0.22, hip_w=0.16,
                    weapon_angle=80, weapon_len=0.62, arm_front_angle=-125, fore_front_angle=175)
    cloth = ("#6b4a2a", "#9a6c3e")
    draw_arm(r, J, "B", (GOBLIN_SKIN, GOBLIN_SKIN, GOBLIN_SKIN), thick=0.1)
    draw_leg(r, J, "B", (GOBLIN_SKIN, GOBLIN_SKIN, ("#3c2a1a", "#5e4128")), thick=0.12)
    draw_leg(r, J, "F", (GOBLIN_SKIN, GOBLIN_SKIN, ("#3c2a1a", "#5e4128")), thick=0.12)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [
        ellipse((hx + tx) / 2 - 0.02, (hy + ty) / 2 - 0.02, 0.42, 0.5, rot=8, grad=GOBLIN_SKIN),
        poly([(hx + 0.2, hy + 0.0), (hx - 0.2, hy - 0.02), (hx - 0.16, hy - 0.13), (hx - 0.05, hy - 0.08), (hx + 0.02, hy - 0.15),
              (hx + 0.1, hy - 0.08), (hx + 0.2, hy - 0.12)], grad=cloth),
        capsule(tx + 0.12, ty - 0.02, hx - 0.16, hy + 0.03, 0.05, fill="#4a3220"),
    ])
    goblin_head(r, J)
    wx, wy = J["weapon"]
    top = polar((wx, wy), 0.62, 80)
    r.slot("weapon", "weapon", [
        capsule(wx - 0.02, wy - 0.06, *polar((wx, wy), 0.3, 80), 0.06, grad=("#5c3b1e", "#8a5a2e")),
        capsule(*polar((wx, wy), 0.25, 80), *top, 0.17, grad=("#6e4724", "#a87340")),
    ] + [star(*polar((wx, wy), 0.35 + 0.09 * i, 80), 0.07, 0.03, 3, rot=30 * i, fill="#c9c9d6", outline=0.01)
         for i in range(3)])
    draw_arm(r, J, "F", (GOBLIN_SKIN, GOBLIN_SKIN, GOBLIN_SKIN), thick=0.11)
    anchors(r, hp=(0, 1.05), extra=[("hitPoint", "weapon", *top)])
    biped_anims(r, J, attack=swing_attack("attack", 0.75, 0.28, 0.42, [(0.38, "hitOn"), (0.52, "hitOff")],
                                          arm=(140, 300), fore=(-30, 20), lunge=0.14))
    return r


def enemy13():
    """Goblin slinger: lanky and hooded, a pouch of stones, lobs rocks."""
    r = Rig()
    J = biped_bones(r, thigh=0.26, shin=0.25, foot=0.1, torso=0.38, lean=8, arm1=0.25, arm2=0.23, hip_w=0.1)
    hood = ("#5b2d6b", "#8f4fa3")
    draw_arm(r, J, "B", (hood, GOBLIN_SKIN, GOBLIN_SKIN), thick=0.08)
    draw_leg(r, J, "B", (("#3b3b2a", "#5a5a40"), GOBLIN_SKIN, ("#3c2a1a", "#5e4128")), thick=0.09)
    draw_leg(r, J, "F", (("#3b3b2a", "#5a5a40"), GOBLIN_SKIN, ("#3c2a1a", "#5e4128")), thick=0.09)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [
        poly([(tx + 0.16, ty + 0.02), (tx - 0.14, ty + 0.02), (hx - 0.18, hy - 0.16), (hx + 0.18, hy - 0.16)], grad=hood),
        ellipse(hx + 0.15, hy - 0.04, 0.16, 0.18, grad=("#7a5a30", "#a8844c")),
    ])
    goblin_head(r, J, hood=hood)
    draw_arm(r, J, "F", (hood, GOBLIN_SKIN, GOBLIN_SKIN), thick=0.085)
    hfx, hfy = J["handF"]
    r.slot("stone", "handF", circle(hfx - 0.02, hfy - 0.04, 0.1, grad=("#6d6a63", "#aaa59a")))
    anchors(r, hp=(0, 1.25), extra=[("muzzle", "handF", hfx - 0.02, hfy - 0.04)])
    biped_anims(r, J, attack=throw_attack("attack", 0.8, 0.42, [(0.42, "shoot")]))
    # the stone leaves the hand when it is thrown and is back by the end
    r.anims["attack"].show("stone", (0, "stone"), (0.42, None), (0.74, "stone"))
    return r


def enemy14():
    """Toadstool bomb: a red-capped mushroom waddling on root feet, fizzing cap."""
    r = Rig()
    J = blob_bones(r, body_h=0.55, fuse=(0.04, 0.22))
    for side, dx in (("B", 0.12), ("F", -0.12)):
        k = 0.8 if side == "B" else 1.0
        r.slot("foot%s" % side, "foot%s" % side, ellipse(dx - 0.03, 0.05, 0.2, 0.1, grad=(shade("#b89b72", k), shade("#e6d2a8", k))))
    r.slot("stem", "body", [rect(0, 0.3, 0.34, 0.46, radius=0.12, grad=("#d8c39a", "#f6ead0")),
                            ellipse(-0.07, 0.3, 0.07, 0.1, fill=DARK, outline=False),
                            ellipse(0.06, 0.3, 0.07, 0.1, fill=DARK, outline=False),
                            poly([(-0.05, 0.18), (0.04, 0.18), (0.0, 0.15)], fill=DARK, outline=False)])
    r.slot("cap", "top", [poly([(-0.42, 0.48), (-0.36, 0.66), (-0.18, 0.8), (0.06, 0.84), (0.28, 0.76), (0.42, 0.56),
                                (0.42, 0.48), (0.0, 0.44)], grad=("#a5221a", "#f0503a")),
                          circle(-0.2, 0.64, 0.12, fill="#fff4e0", outline=False),
                          circle(0.1, 0.74, 0.09, fill="#fff4e0", outline=False),
                          circle(0.26, 0.58, 0.08, fill="#fff4e0", outline=False)])
    r.slot("fuse", "fuse", [capsule(0.04, 0.8, 0.1, 0.92, 0.035, fill="#5a4030"),
                            star(0.11, 0.94, 0.07, 0.03, 5, fill="#ffd23a", outline=0.01)])
    anchors(r, hp=(0, 0.95))
    blob_anims(r, J, body_slots=("stem",), fuse_slot="fuse")
    r.anims["fuse"].color("cap", (0, "#ffffffff"), (0.5, "#ff9a7aff"), (0.75, "#ffffffff"), (0.9, "#ff5a3cff"),
                          (1.0, "#ffffffff"))
    return r


def enemy15():
    """Giant hornet: striped abdomen, glassy wings, a stinger it drives forward."""
    r = Rig()
    J = flyer_bones(r, lift=0.9, wing=0.55, head=(-0.2, 0.05), tail=(0.14, -0.02), wing_ang=70)
    wing = ("#b9e3ffaa", "#eaf7ffcc")
    r.slot("wingB1", "wingB1", ellipse(0.14, 1.2, 0.2, 0.42, rot=-25, grad=wing, outline=0.014))
    r.slot("wingB2", "wingB2", ellipse(0.22, 1.42, 0.14, 0.3, rot=-35, grad=wing, outline=0.014))
    r.slot("tail", "tail", [ellipse(0.34, 0.82, 0.42, 0.3, rot=-20, grad=("#d89a10", "#ffd23a")),
                            capsule(0.22, 0.96, 0.28, 0.7, 0.05, fill=DARK, outline=False),
                            capsule(0.34, 0.95, 0.4, 0.7, 0.05, fill=DARK, outline=False),
                            poly([(0.5, 0.76), (0.62, 0.64), (0.48, 0.7)], fill="#e8e4f0")])
    r.slot("body", "body", [ellipse(0, 0.9, 0.26, 0.24, grad=("#2b2230", "#5a4a60"))])
    for i, dx in enumerate((-0.06, 0.02, 0.09)):
        r.slot("leg%d" % i, "body", capsule(dx, 0.82, dx - 0.06, 0.64, 0.035, fill="#2b2230"))
    hx, hy = J["head"]
    r.slot("head", "head", [ellipse(hx, hy, 0.22, 0.2, grad=("#d89a10", "#ffd23a")),
                            ellipse(hx - 0.04, hy + 0.02, 0.1, 0.14, fill="#b3202a", outline=0.012),
                            capsule(hx - 0.02, hy + 0.09, hx - 0.14, hy + 0.24, 0.02, fill=DARK, outline=False),
                            poly([(hx - 0.1, hy - 0.07), (hx - 0.18, hy - 0.12), (hx - 0.08, hy - 0.1)], fill=DARK,
                                 outline=False)])
    r.slot("wingF1", "wingF1", ellipse(0.06, 1.18, 0.22, 0.46, rot=-20, grad=wing, outline=0.014))
    r.slot("wingF2", "wingF2", ellipse(0.14, 1.42, 0.15, 0.3, rot=-30, grad=wing, outline=0.014))
    anchors(r, hp=(0, 1.55), extra=[("stinger", "tail", 0.6, 0.65)])
    flyer_anims(r, J)
    flyer_strike(r, "attack", 0.8, 0.38, [(0.34, "hitOn"), (0.55, "hitOff")], lunge=0.45, dive=-0.2, tail_stab=-40)
    return r


# ----------------------------------------------------------------------------- desert
SHELL = ("#8a3c1c", "#d07a3a")


def enemy16():
    """Desert scorpion: six legs, two pincers, a tail arched over its back."""
    r = Rig()
    r.bone("body", "root", 0.3, 0.32, 180, 0.6)
    r.bone("claw", "body", -0.26, 0.34, 200, 0.28)
    r.bone("pincer", "claw", -0.52, 0.24, 180, 0.2)
    tail = [(0.32, 0.38), (0.5, 0.56), (0.56, 0.78), (0.48, 0.98), (0.3, 1.06), (0.14, 1.0)]
    r.limb(["tail1", "tail2", "tail3", "tail4", "sting"], "body", tail[0], tail[1:])
    legs = []
    for i, x in enumerate((-0.14, 0.06, 0.24)):
        for side, k in (("f", 0.7), ("n", 1.0)):
            n = "leg%d%s" % (i, side)
            r.bone(n, "body", x + (0.03 if side == "f" else 0), 0.28, -120 + i * 25, 0.28)
            legs.append((n, k, x + (0.03 if side == "f" else 0), -120 + i * 25))
    for n, k, x, a in legs:
        if n.endswith("f"):
            e = polar((x, 0.28), 0.3, a)
            r.slot(n, n, poly([(x, 0.3), (e[0], 0.02), (e[0] - 0.02, 0.02), (x - 0.03, 0.26)],
                              fill=shade(SHELL[0], k), outline=0.014))
    for i, (a, b) in enumerate(zip(tail, tail[1:-1])):
        r.slot("tail%d" % (i + 1), "tail%d" % (i + 1), ellipse((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0.2 - 0.015 * i,
                                                               0.16 - 0.01 * i, grad=SHELL))
    sx, sy = tail[-2]
    r.slot("sting", "sting", [ellipse(sx - 0.06, sy + 0.0, 0.16, 0.13, grad=("#5a1e10", "#b04a24")),
                              poly([(sx - 0.12, sy), (sx - 0.22, sy - 0.1), (sx - 0.1, sy - 0.05)], fill="#f4e6c8")])
    r.slot("body", "body", [ellipse(0.08, 0.32, 0.62, 0.26, grad=SHELL),
                            capsule(0.0, 0.4, 0.2, 0.4, 0.03, fill="#6a2a12", outline=False),
                            capsule(-0.1, 0.36, -0.2, 0.36, 0.03, fill="#6a2a12", outline=False)]
             + glow_eye(-0.18, 0.42, 0.06, "#39e0c0"))
    for n, k, x, a in legs:
        if n.endswith("n"):
            e = polar((x, 0.28), 0.3, a)
            r.slot(n, n, poly([(x, 0.3), (e[0], 0.02), (e[0] - 0.02, 0.02), (x - 0.03, 0.26)], fill=SHELL[0], outline=0.014))
    r.slot("claw", "claw", capsule(-0.26, 0.34, -0.5, 0.25, 0.1, grad=SHELL))
    r.slot("pincer", "pincer", [poly([(-0.48, 0.2), (-0.56, 0.36), (-0.76, 0.34), (-0.6, 0.28), (-0.72, 0.2), (-0.56, 0.16)],
                                     grad=SHELL)])
    anchors(r, hp=(0.2, 1.2), extra=[("stingTip", "sting", sx - 0.22, sy - 0.1)])
    for name, period, amp in (("idle", 1.2, 4), ("walk", 0.6, 18), ("run", 0.4, 26)):
        a = r.anim(name)
        a.wave("body", period, 0, 1.5 if name == "idle" else 3)
        a.move("body", (0, 0, 0), (period / 4, 0, 0.015), (period / 2, 0, 0), (period * 3 / 4, 0, 0.015), (period, 0, 0))
        for i, (n, k, x, ang) in enumerate(legs):
            a.wave(n, period, 0, amp, phase=(i * 0.33 + (0.5 if n.endswith("f") else 0)) % 1)
        for i, t in enumerate(["tail1", "tail2", "tail3", "tail4", "sting"]):
            a.wave(t, period * (2 if name != "idle" else 1), 0, 4 + i, phase=i * 0.1)
        a.wave("claw", period, 0, 5)
        a.wave("pincer", period, 0, -8, phase=0.2)
    at = r.anim("attack", 0.8)
    t1, t2 = 0.26, 0.4
    for i, (t, w, s) in enumerate([("tail1", 10, -18), ("tail2", 12, -26), ("tail3", 16, -34), ("tail4", 18, -40),
                                   ("sting", 10, -30)]):
        at.rot(t, (0, 0), (t1, w, "cubicIn"), (t2, s, "quadOut"), (t2 + 0.16, s * 0.8), (0.8, 0))
    at.move("body", (0, 0, 0), (t1, 0.05, 0, "cubicIn"), (t2, -0.12, -0.02, "quadOut"), (0.8, 0, 0))
    at.rot("claw", (0, 0), (t1, 20), (t2, -10), (0.8, 0))
    at.rot("pincer", (0, 0), (t1, 25), (t2, -15), (0.8, 0))
    at.event(0.38, "hitOn").event(0.56, "hitOff")
    d = r.anim("death", 0.9)
    d.move("body", (0, 0, 0), (0.15, 0, 0.06, "quadOut"), (0.45, 0, -0.2, "quadIn"), (0.55, 0, -0.16), (0.9, 0, -0.2))
    d.rot("body", (0, 0), (0.15, -6), (0.45, 4), (0.9, 3))
    for n, k, x, ang in legs:
        d.rot(n, (0, 0), (0.3, 30), (0.6, 70), (0.9, 75))
    for i, t in enumerate(["tail1", "tail2", "tail3", "tail4", "sting"]):
        d.rot(t, (0, 0), (0.2, 8), (0.5 + 0.05 * i, -35, "quadIn"), (0.9, -30))
    d.rot("claw", (0, 0), (0.5, -30), (0.9, -28))
    return r


BANDAGE = ("#b8a780", "#ece0bc")


def enemy21():
    """Mummy: wrapped, stooped, arms out; its curse is a spawned wave."""
    r = Rig()
    J = biped_bones(r, thigh=0.36, shin=0.34, foot=0.12, torso=0.5, lean=12, arm1=0.27, arm2=0.26, hip_w=0.12,
                    arm_angle=-150, fore_angle=-170, arm_front_angle=-145, fore_front_angle=-165)
    draw_arm(r, J, "B", (BANDAGE, BANDAGE, BANDAGE), thick=0.1)
    draw_leg(r, J, "B", (BANDAGE, BANDAGE, BANDAGE), thick=0.12)
    draw_leg(r, J, "F", (BANDAGE, BANDAGE, BANDAGE), thick=0.12)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    bands = [capsule(hx + 0.17, hy + 0.1 * i, hx - 0.17, hy + 0.1 * i + 0.05, 0.02, fill="#8a7a56", outline=False)
             for i in range(1, 5)]
    r.slot("torso", "chest", [poly([(tx + 0.16, ty), (tx - 0.16, ty - 0.02), (hx - 0.19, hy - 0.08), (hx + 0.19, hy - 0.08)],
                                   grad=BANDAGE)] + bands + [
        poly([(hx + 0.19, hy - 0.02), (hx + 0.34, hy - 0.3), (hx + 0.28, hy - 0.32), (hx + 0.15, hy - 0.1)], fill=BANDAGE[1])])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.02, ny + 0.16, 0.3, 0.34, grad=BANDAGE),
                            capsule(nx + 0.14, ny + 0.22, nx - 0.16, ny + 0.16, 0.02, fill="#8a7a56", outline=False),
                            capsule(nx + 0.14, ny + 0.08, nx - 0.16, ny + 0.1, 0.02, fill="#8a7a56", outline=False),
                            rect(nx - 0.06, ny + 0.18, 0.16, 0.06, radius=0.02, fill="#261a14", outline=False)]
             + glow_eye(nx - 0.09, ny + 0.18, 0.05, "#5cff9a") + glow_eye(nx - 0.02, ny + 0.18, 0.045, "#5cff9a"))
    draw_arm(r, J, "F", (BANDAGE, BANDAGE, BANDAGE), thick=0.1)
    hfx, hfy = J["handF"]
    anchors(r, hp=(0, 1.6), extra=[("skillPoint", "root", -0.55, 0.0)])
    biped_anims(r, J, attack=cast_attack("attack", 0.9, 0.48, [(0.48, "hitOn"), (0.62, "hitOff")], raise_to=60,
                                         push_to=-30), walk_period=1.1, run_period=0.7, arm_hold=0.8)
    r.anims["attack"].color("head", (0, "#ffffffff"), (0.4, "#b8ffc8ff"), (0.6, "#ffffffff"))
    return r


def enemy22():
    """Cobra: coiled on the sand, hood flared, spits venom straight ahead."""
    r = Rig()
    J = serpent_bones(r, seg=6, seg_len=0.17, start=(0.42, 0.1))
    scale = ("#2f7a6a", "#5ec2a4")
    belly = ("#d8c47a", "#f4e6a8")
    tx, ty = 0.42, 0.1
    r.slot("tail", "tail", poly([(tx, ty + 0.07), (tx + 0.36, ty - 0.02), (tx + 0.4, ty - 0.06), (tx, ty - 0.07)], grad=scale))
    pts = J["pts"]
    for i, n in enumerate(J["segs"]):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        th = 0.2 - 0.012 * i
        r.slot(n, n, [capsule(x0, y0, x1, y1, th, grad=scale),
                      capsule(x0 - 0.02, y0 - 0.03, x1 - 0.02, y1 - 0.03, th * 0.45, fill=belly[1], outline=False)])
    hx, hy = J["head"]
    r.slot("hood", J["segs"][-1], ellipse(hx + 0.06, hy - 0.12, 0.34, 0.44, grad=("#24604f", "#4aa888")))
    r.slot("hoodMark", J["segs"][-1], [ellipse(hx + 0.04, hy - 0.1, 0.14, 0.2, fill="#d8c47a", outline=0.01),
                                       circle(hx + 0.04, hy - 0.1, 0.06, fill=DARK, outline=False)])
    r.slot("jaw", "jaw", poly([(hx, hy - 0.02), (hx - 0.2, hy - 0.05), (hx - 0.18, hy - 0.09), (hx + 0.02, hy - 0.07)],
                              grad=belly))
    r.slot("head", "head", [ellipse(hx - 0.06, hy + 0.02, 0.28, 0.15, grad=scale),
                            poly([(hx - 0.15, hy - 0.03), (hx - 0.13, hy - 0.08), (hx - 0.11, hy - 0.03)], fill="#ffffff",
                                 outline=False)]
             + glow_eye(hx - 0.08, hy + 0.04, 0.05, "#ffcc1a"))
    anchors(r, hp=(0.1, 1.05), extra=[("muzzle", "head", hx - 0.2, hy - 0.02)])
    serpent_anims(r, J, shot=(0.75, 0.4))
    return r


def enemy23():
    """Scarab bomb: a beetle with a glowing fuse that drops from the sky."""
    r = Rig()
    J = blob_bones(r, body_h=0.45, fuse=(0.0, 0.3))
    shell = ("#153a5a", "#2f88b8")
    for side, dx in (("B", 0.12), ("F", -0.12)):
        k = 0.75 if side == "B" else 1.0
        r.slot("foot%s" % side, "foot%s" % side, [capsule(dx, 0.18, dx - 0.1, 0.02, 0.04, fill=shade("#1a1420", 1)),
                                                  capsule(dx + 0.08, 0.18, dx + 0.16, 0.02, 0.04, fill="#1a1420")])
    r.slot("shell", "body", [ellipse(0.0, 0.3, 0.62, 0.44, grad=shell),
                             capsule(0.0, 0.5, 0.0, 0.1, 0.02, fill="#0b2030", outline=False),
                             ellipse(-0.13, 0.4, 0.12, 0.08, fill="#9fe0ff", outline=False)])
    r.slot("head", "top", [ellipse(-0.3, 0.26, 0.2, 0.18, fill="#1a1420"),
                           poly([(-0.38, 0.3), (-0.5, 0.42), (-0.42, 0.3)], fill="#1a1420", outline=0.012),
                           poly([(-0.38, 0.22), (-0.5, 0.14), (-0.4, 0.2)], fill="#1a1420", outline=0.012)]
             + glow_eye(-0.33, 0.29, 0.05, "#ff9a1a"))
    r.slot("fuse", "fuse", [capsule(0.0, 0.52, 0.07, 0.64, 0.035, fill="#5a4030"),
                            star(0.08, 0.66, 0.07, 0.03, 5, fill="#ffd23a", outline=0.01)])
    anchors(r, hp=(0, 0.85))
    blob_anims(r, J, body_slots=("shell",), fuse_slot="fuse", fuse_duration=0.8)
    return r


def enemy31():
    """Sand wraith: a hooded spirit trailing a tail of dust; hurls sand orbs."""
    r = Rig()
    J = flyer_bones(r, lift=0.9, wing=0.3, head=(-0.05, 0.34), tail=(0.05, -0.2), wing_ang=-120, wing2=True)
    robe = ("#8a6a3a", "#d8b070")
    r.slot("tail", "tail", poly([(-0.22, 0.72), (0.24, 0.72), (0.3, 0.42), (0.46, 0.18), (0.22, 0.3), (0.14, 0.08),
                                 (0.02, 0.34), (-0.12, 0.44)], grad=("#c79a52aa", "#d8b070")))
    r.slot("wingB1", "wingB1", capsule(0.06, 1.0, -0.08, 0.78, 0.1, grad=robe))
    r.slot("wingB2", "wingB2", circle(-0.12, 0.74, 0.1, fill="#3a2a1a"))
    r.slot("body", "body", poly([(-0.22, 1.16), (0.22, 1.16), (0.3, 0.72), (-0.26, 0.7)], grad=robe))
    hx, hy = J["head"]
    r.slot("head", "head", [poly([(hx + 0.2, hy - 0.12), (hx + 0.18, hy + 0.18), (hx + 0.02, hy + 0.32), (hx - 0.18, hy + 0.2),
                                  (hx - 0.22, hy - 0.12)], grad=robe),
                            ellipse(hx - 0.06, hy + 0.02, 0.26, 0.24, fill="#1a1016", outline=False)]
             + glow_eye(hx - 0.11, hy + 0.04, 0.06, "#3ae8ff") + glow_eye(hx - 0.01, hy + 0.04, 0.05, "#3ae8ff"))
    r.slot("wingF1", "wingF1", capsule(-0.02, 1.0, -0.18, 0.8, 0.1, grad=robe))
    r.slot("wingF2", "wingF2", [circle(-0.22, 0.76, 0.1, fill="#3a2a1a"),
                                circle(-0.26, 0.74, 0.14, fill="#e8c27aaa", outline=False)])
    anchors(r, hp=(0, 1.6), extra=[("muzzle", "wingF2", -0.26, 0.74)])
    flyer_anims(r, J, flap=0.4)
    # the sleeves are arms, not wings: calm their beat
    for name in ("idle", "walk", "run"):
        for side in ("F", "B"):
            r.anims[name].wave("wing%s1" % side, 1.12 if name != "run" else 0.84, 0, 8, phase=0.25 if side == "B" else 0)
            r.anims[name].wave("wing%s2" % side, 1.12 if name != "run" else 0.84, 0, 10, phase=0.4)
    s = r.anim("attack", 0.9)
    s.rot("wingF1", (0, 0), (0.3, 120, "cubicIn"), (0.45, -40, "quadOut"), (0.6, -30), (0.9, 0))
    s.rot("wingF2", (0, 0), (0.3, 40), (0.45, -10), (0.9, 0))
    s.rot("body", (0, 0), (0.3, -10), (0.45, 10), (0.9, 0))
    s.move("body", (0, 0, 0), (0.3, 0.08, 0.08), (0.45, -0.08, 0), (0.9, 0, 0))
    s.rot("tail", (0, 0), (0.3, 20), (0.45, -10), (0.9, 0))
    s.event(0.45, "shoot")
    return r
