"""The four stage bosses. The level runner doubles a boss's scale, so these
are drawn at about an ordinary enemy's size and end up towering over the
hero: a forest ogre chieftain, a jackal-headed desert warlord, a floating
frost witch and a magma colossus."""
from enemies_forest_desert import DARK, anchors, glow_eye
from enemy_plans import (biped_anims, biped_bones, cast_attack, draw_arm, draw_leg, polar, swing_attack,
                         throw_attack)
from enemy_rig import Rig, arc_band, capsule, circle, ellipse, poly, rect, shade, star

OGRE = ("#5a7a2a", "#9ab84a")
HIDE = ("#6a4020", "#a8703a")


def boss1():
    """Ogre chieftain: a huge belly, tusks, a skull helm and a tree-trunk club."""
    r = Rig(outline=0.026)
    J = biped_bones(r, thigh=0.3, shin=0.3, foot=0.16, torso=0.78, lean=10, arm1=0.36, arm2=0.34, hip_w=0.26,
                    arm_front_angle=-120, fore_front_angle=170, weapon_angle=75, weapon_len=1.1, neck=0.0)
    draw_arm(r, J, "B", (OGRE, OGRE, OGRE), thick=0.18, hand_d=0.22)
    draw_leg(r, J, "B", (OGRE, OGRE, ("#3a2a1a", "#5e4128")), thick=0.2)
    draw_leg(r, J, "F", (OGRE, OGRE, ("#3a2a1a", "#5e4128")), thick=0.2)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [ellipse(hx - 0.04, hy + 0.3, 0.72, 0.82, rot=10, grad=OGRE),
                              ellipse(hx - 0.12, hy + 0.22, 0.44, 0.5, fill="#b8c86a", outline=False),
                              poly([(hx + 0.34, hy + 0.02), (hx - 0.36, hy - 0.02), (hx - 0.3, hy - 0.26), (hx - 0.1, hy - 0.16),
                                    (hx + 0.04, hy - 0.3), (hx + 0.18, hy - 0.16), (hx + 0.34, hy - 0.24)], grad=HIDE),
                              capsule(tx + 0.3, ty - 0.02, hx - 0.3, hy + 0.12, 0.07, fill="#4a3220"),
                              circle(tx - 0.02, ty - 0.2, 0.12, fill="#e8e0c8")])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.06, ny + 0.14, 0.42, 0.38, grad=OGRE),
                            poly([(nx - 0.24, ny + 0.06), (nx - 0.26, ny + 0.22), (nx - 0.18, ny + 0.12)], fill="#f4eedc"),
                            poly([(nx - 0.06, ny + 0.04), (nx - 0.04, ny + 0.2), (nx + 0.02, ny + 0.08)], fill="#f4eedc"),
                            poly([(nx - 0.26, ny + 0.32), (nx + 0.18, ny + 0.3), (nx + 0.2, ny + 0.46), (nx - 0.04, ny + 0.56),
                                  (nx - 0.26, ny + 0.46)], grad=("#c8c0a8", "#f4eedc")),
                            poly([(nx + 0.1, ny + 0.44), (nx + 0.36, ny + 0.66), (nx + 0.2, ny + 0.42)], fill="#f4eedc"),
                            poly([(nx - 0.16, ny + 0.46), (nx - 0.32, ny + 0.7), (nx - 0.06, ny + 0.5)], fill="#f4eedc")]
             + glow_eye(nx - 0.16, ny + 0.24, 0.08, "#ff3a1a"))
    wx, wy = J["weapon"]
    top = polar((wx, wy), 1.0, 75)
    r.slot("weapon", "weapon", [capsule(*polar((wx, wy), -0.1, 75), *polar((wx, wy), 0.5, 75), 0.1, grad=HIDE),
                                capsule(*polar((wx, wy), 0.4, 75), *top, 0.3, grad=("#5a3a1a", "#9a6a3a")),
                                capsule(*polar((wx, wy), 0.55, 75), *polar((wx, wy), 0.75, 75), 0.32, fill="#4a3220"),
                                star(*polar((wx, wy), 0.9, 75), 0.12, 0.05, 4, fill="#c9c9d6")])
    draw_arm(r, J, "F", (OGRE, OGRE, OGRE), thick=0.2, hand_d=0.24)
    anchors(r, hp=(0, 2.2), extra=[("healthBar", "root", 0, 2.35), ("hitPoint", "weapon", *top),
                                   ("skillPoint", "root", -0.9, 0.0)])
    biped_anims(r, J, heavy=1.0, size=1.4, attack=swing_attack("attack", 1.0, 0.4, 0.56, [(0.52, "hitOn"), (0.7, "hitOff")],
                                                               arm=(150, 310), lunge=0.16, crouch=0.06))
    # the slam: both arms haul the club overhead, a hop, the club hits the
    # ground (the shockwave is spawned there) and stays planted a moment
    slam = swing_attack("slam", 1.5, 0.6, 0.82, [(0.82, "hitOn"), (1.1, "hitOff")], arm=(170, 320), both_arms=True,
                        lunge=0.3, crouch=0.2, body=(-18, 28))

    def hop(a):
        a.move("hip", (0, 0, 0), (0.4, 0.06, -0.12, "quadOut"), (0.62, -0.1, 0.22, "quadOut"), (0.82, -0.3, -0.2, "quadIn"),
               (1.1, -0.28, -0.16), (1.5, 0, 0))
        a.rot("head", (0, 0), (0.6, 14), (0.82, -16), (1.1, -12), (1.5, 0))
    slam(r, J, hop)
    return r


JACKAL = ("#2a2430", "#5a5068")
GOLD = ("#b8861a", "#ffd84a")


def boss2():
    """Jackal warlord: tall ears, gold collar and kilt, a curved sword; hurls a sand blade."""
    r = Rig(outline=0.024)
    J = biped_bones(r, thigh=0.42, shin=0.4, foot=0.16, torso=0.58, lean=4, arm1=0.3, arm2=0.28, hip_w=0.16,
                    arm_front_angle=-110, fore_front_angle=180, weapon_angle=70, weapon_len=0.8)
    draw_arm(r, J, "B", (JACKAL, JACKAL, JACKAL), thick=0.11)
    draw_leg(r, J, "B", (JACKAL, JACKAL, GOLD), thick=0.13)
    draw_leg(r, J, "F", (JACKAL, JACKAL, GOLD), thick=0.13)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [poly([(tx + 0.24, ty + 0.02), (tx - 0.24, ty + 0.02), (hx - 0.16, hy), (hx + 0.16, hy)], grad=JACKAL),
                              poly([(hx + 0.2, hy + 0.04), (hx - 0.2, hy + 0.04), (hx - 0.26, hy - 0.34), (hx + 0.26, hy - 0.34)],
                                   grad=("#e8dcb8", "#fff8e0")),
                              rect(hx, hy + 0.02, 0.42, 0.08, radius=0.02, grad=GOLD),
                              arc_band(tx, ty + 0.04, 0.3, 0.18, 190, 350, fill=GOLD[1]),
                              poly([(hx - 0.04, hy + 0.0), (hx + 0.04, hy + 0.0), (hx + 0.02, hy - 0.3), (hx - 0.02, hy - 0.3)],
                                   fill="#2a6ab0", outline=False)])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx, ny + 0.14, 0.28, 0.28, grad=JACKAL),
                            poly([(nx - 0.08, ny + 0.18), (nx - 0.4, ny + 0.1), (nx - 0.4, ny + 0.04), (nx - 0.08, ny + 0.04)],
                                 grad=JACKAL),
                            poly([(nx + 0.02, ny + 0.22), (nx + 0.06, ny + 0.62), (nx + 0.14, ny + 0.2)], grad=JACKAL),
                            poly([(nx + 0.05, ny + 0.26), (nx + 0.07, ny + 0.5), (nx + 0.11, ny + 0.25)], fill="#b8861a",
                                 outline=False),
                            poly([(nx + 0.14, ny + 0.2), (nx + 0.26, ny - 0.1), (nx + 0.12, ny - 0.04)], fill="#2a6ab0")]
             + glow_eye(nx - 0.1, ny + 0.17, 0.06, "#ffd84a"))
    wx, wy = J["weapon"]
    tip = polar((wx, wy), 0.8, 70)
    r.slot("weapon", "weapon", [capsule(*polar((wx, wy), -0.08, 70), *polar((wx, wy), 0.14, 70), 0.05, fill="#4a3220"),
                                # a khopesh: straight neck, then a hooked blade bending forward
                                poly([polar((wx, wy), 0.1, 66), polar((wx, wy), 0.45, 66), (tip[0] - 0.04, tip[1] + 0.02),
                                      (tip[0] - 0.26, tip[1] + 0.02), (tip[0] - 0.12, tip[1] - 0.04), polar((wx, wy), 0.4, 76),
                                      polar((wx, wy), 0.1, 76)],
                                     grad=("#a8b8c8", "#f4faff"))])
    draw_arm(r, J, "F", (JACKAL, JACKAL, JACKAL), thick=0.12)
    r.slot("bracer", "armF2", rect(*polar(J["elbowF"], 0.14, 180), 0.12, 0.13, radius=0.02, grad=GOLD))
    anchors(r, hp=(0, 2.25), extra=[("healthBar", "root", 0, 2.4), ("hitPoint", "weapon", *tip),
                                   ("skillPoint", "root", -0.6, 1.0)])
    biped_anims(r, J, size=1.2, attack=swing_attack("attack", 0.8, 0.3, 0.44, [(0.4, "hitOn"), (0.56, "hitOff")],
                                                      arm=(140, 300), lunge=0.22))
    throw = throw_attack("bladeThrow", 1.2, 0.66, [(0.66, "hitOn"), (0.8, "hitOff")], arm=(170, 240), lean=20)

    def spin(a):
        a.move("hip", (0, 0, 0), (0.4, 0.12, -0.06), (0.66, -0.16, -0.08, "quadOut"), (0.9, -0.12, -0.04), (1.2, 0, 0))
        a.color("weapon", (0, "#ffffffff"), (0.45, "#ffe27aff"), (0.66, "#ffffffff"), (1.2, "#ffffffff"))
    throw(r, J, spin)
    return r


ROBE = ("#1e3a7a", "#4a7ad8")
FROST = ("#8fdcf8", "#ffffff")


def boss3():
    """Frost witch: a floating robed figure with an icy crown and a crystal staff."""
    r = Rig(outline=0.024)
    J = biped_bones(r, thigh=0.34, shin=0.34, foot=0.1, torso=0.56, lean=2, arm1=0.3, arm2=0.28, hip_w=0.12,
                    arm_front_angle=-130, fore_front_angle=170, weapon_angle=95, weapon_len=1.4)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("hairBack", "head", poly([(J["neck"][0] + 0.14, J["neck"][1] + 0.3), (J["neck"][0] + 0.4, J["neck"][1] - 0.3),
                                     (J["neck"][0] + 0.3, ty - 0.5), (J["neck"][0] + 0.1, J["neck"][1])],
                                    grad=("#bfe8ff", "#ffffff")))
    draw_arm(r, J, "B", (ROBE, ROBE, ("#c8d8f0", "#e8f0ff")), thick=0.1)
    # the robe hangs from the hip and hides the legs, which only sway it
    r.slot("robe", "hip", poly([(hx + 0.2, hy + 0.1), (hx - 0.2, hy + 0.1), (hx - 0.42, 0.12), (hx - 0.3, 0.02), (hx - 0.1, 0.1),
                                (hx + 0.06, 0.0), (hx + 0.24, 0.1), (hx + 0.44, 0.02), (hx + 0.4, 0.14)], grad=ROBE))
    r.slot("robeHem", "legF2", poly([(-0.4, 0.16), (0.0, 0.22), (0.42, 0.16), (0.44, 0.02), (0.24, 0.1), (0.06, 0.0),
                                     (-0.1, 0.1), (-0.3, 0.02)], grad=FROST))
    r.slot("torso", "chest", [poly([(tx + 0.18, ty), (tx - 0.18, ty), (hx - 0.2, hy + 0.1), (hx + 0.2, hy + 0.1)], grad=ROBE),
                              star(tx, ty - 0.16, 0.09, 0.035, 6, fill="#bff0ff")])
    nx, ny = J["neck"]
    r.slot("head", "head", [ellipse(nx - 0.02, ny + 0.15, 0.26, 0.3, grad=("#b8d0f0", "#eef6ff")),
                            poly([(nx - 0.14, ny + 0.26), (nx - 0.16, ny + 0.48), (nx - 0.08, ny + 0.3), (nx - 0.02, ny + 0.56),
                                  (nx + 0.04, ny + 0.3), (nx + 0.12, ny + 0.5), (nx + 0.14, ny + 0.26)], grad=FROST),
                            poly([(nx - 0.15, ny + 0.08), (nx - 0.1, ny + 0.05), (nx - 0.08, ny + 0.08)], fill="#3a5a9a",
                                 outline=False)]
             + glow_eye(nx - 0.09, ny + 0.16, 0.05, "#3ae8ff"))
    wx, wy = J["weapon"]
    top = polar((wx, wy), 1.1, 95)
    r.slot("weapon", "weapon", [capsule(*polar((wx, wy), -0.3, 95), *top, 0.05, grad=("#2a3a6a", "#6a8ac8")),
                                poly([(top[0], top[1] - 0.04), (top[0] + 0.12, top[1] + 0.14), (top[0] + 0.02, top[1] + 0.36),
                                      (top[0] - 0.1, top[1] + 0.14)], grad=FROST),
                                circle(top[0] + 0.01, top[1] + 0.15, 0.08, fill="#3ae8ffcc", outline=False)])
    draw_arm(r, J, "F", (ROBE, ROBE, ("#c8d8f0", "#e8f0ff")), thick=0.1)
    anchors(r, hp=(0, 2.2), extra=[("healthBar", "root", 0, 2.4), ("skillPoint", "weapon", top[0] + 0.01, top[1] + 0.15),
                                   ("vanishPoint", "root", 0, 0.6)])
    biped_anims(r, J, arm_hold=0.8, float_legs=True, walk_bob=0.05,
                attack=cast_attack("attack", 0.9, 0.5, [(0.5, "cast")], raise_to=-40, push_to=-100))
    for name in ("idle", "walk", "run"):
        per = {"idle": 1.3, "walk": 0.9, "run": 0.56}[name]
        r.anims[name].move("hip", (0, 0, 0.06), (per / 2, 0, 0.12), (per, 0, 0.06))
    # vanish: gather the cold, spin up and fade to nothing as the blizzard leaves
    v = r.anim("vanish", 0.9)
    v.rot("armF1", (0, 0), (0.3, 150, "cubicIn"), (0.5, 170), (0.9, 170))
    v.rot("armB1", (0, 0), (0.3, 140, "cubicIn"), (0.5, 160), (0.9, 160))
    v.move("hip", (0, 0, 0), (0.3, 0, 0.1, "quadOut"), (0.5, 0, 0.3, "quadIn"), (0.9, 0, 0.3))
    v.size("root", (0, 1, 1), (0.35, 1.05, 1.05), (0.5, 0.2, 1.4, "quadIn"), (0.6, 0.02, 1.6), (0.9, 0.02, 1.6))
    for slot in ("torso", "robe", "robeHem", "head", "weapon", "armF1", "armF2", "handF", "armB1", "armB2", "handB",
                 "hairBack"):
        v.color(slot, (0, "#ffffffff"), (0.3, "#bff0ffff"), (0.55, "#bff0ff00"), (0.9, "#bff0ff00"))
    v.event(0.5, "cast")
    # reappear: the reverse, ending with the staff struck down (camera shake)
    a = r.anim("reappear", 0.8)
    a.size("root", (0, 0.02, 1.6), (0.25, 0.3, 1.3, "quadOut"), (0.45, 1.08, 0.95, "backOut"), (0.6, 1, 1), (0.8, 1, 1))
    for slot in ("torso", "robe", "robeHem", "head", "weapon", "armF1", "armF2", "handF", "armB1", "armB2", "handB",
                 "hairBack"):
        a.color(slot, (0, "#bff0ff00"), (0.3, "#bff0ffff"), (0.55, "#ffffffff"), (0.8, "#ffffffff"))
    a.rot("armF1", (0, 120), (0.35, 140), (0.5, -30, "quadOut"), (0.65, -20), (0.8, 0))
    a.rot("armB1", (0, 110), (0.4, 60), (0.8, 0))
    a.move("hip", (0, 0, 0.3), (0.3, 0, 0.2), (0.5, 0, -0.04, "quadIn"), (0.65, 0, 0.02), (0.8, 0, 0))
    a.event(0.5, "cast")
    return r


MAGMA_ROCK = ("#241a1e", "#4a3436")


def boss4():
    """Magma colossus: a hunched mountain of rock with a furnace maw and huge fists."""
    r = Rig(outline=0.032)
    J = biped_bones(r, thigh=0.26, shin=0.26, foot=0.2, torso=0.9, lean=24, arm1=0.46, arm2=0.44, hip_w=0.34,
                    arm_angle=-100, fore_angle=-95, neck=-0.1)
    lava = ("#ff5a10", "#ffd040")

    def fist(k):
        return [circle(J["handB" if k < 1 else "handF"][0], J["handB" if k < 1 else "handF"][1] - 0.04, 0.36,
                       grad=(shade(MAGMA_ROCK[0], k), shade(MAGMA_ROCK[1], k))),
                capsule(J["handB" if k < 1 else "handF"][0] - 0.1, J["handB" if k < 1 else "handF"][1] - 0.06,
                        J["handB" if k < 1 else "handF"][0] + 0.08, J["handB" if k < 1 else "handF"][1] - 0.02, 0.04,
                        fill="#ff8a1a", outline=False)]

    draw_arm(r, J, "B", (MAGMA_ROCK, MAGMA_ROCK, MAGMA_ROCK), thick=0.26, hand_shapes=fist)
    draw_leg(r, J, "B", (MAGMA_ROCK, MAGMA_ROCK, MAGMA_ROCK), thick=0.28)
    draw_leg(r, J, "F", (MAGMA_ROCK, MAGMA_ROCK, MAGMA_ROCK), thick=0.28)
    hx, hy = J["hip"]
    tx, ty = J["top"]
    r.slot("torso", "chest", [poly([(hx + 0.4, hy - 0.12), (hx + 0.5, hy + 0.4), (tx + 0.46, ty + 0.02), (tx + 0.1, ty + 0.24),
                                    (tx - 0.36, ty + 0.08), (hx - 0.36, hy + 0.24), (hx - 0.3, hy - 0.14)], grad=MAGMA_ROCK),
                              capsule(hx + 0.2, hy + 0.1, hx + 0.0, hy + 0.44, 0.05, fill="#ff8a1a", outline=False),
                              capsule(hx + 0.0, hy + 0.44, hx + 0.18, hy + 0.7, 0.05, fill="#ff8a1a", outline=False),
                              poly([(tx + 0.3, ty + 0.16), (tx + 0.2, ty + 0.44), (tx + 0.08, ty + 0.2)], fill="#3a2a2e"),
                              poly([(tx - 0.02, ty + 0.2), (tx - 0.14, ty + 0.46), (tx - 0.2, ty + 0.14)], fill="#3a2a2e")])
    nx, ny = J["neck"]
    r.slot("head", "head", [poly([(nx + 0.12, ny - 0.1), (nx + 0.14, ny + 0.16), (nx - 0.26, ny + 0.2), (nx - 0.34, ny - 0.08),
                                  (nx - 0.1, ny - 0.2)], grad=MAGMA_ROCK),
                            poly([(nx - 0.3, ny - 0.04), (nx - 0.06, ny - 0.02), (nx - 0.1, ny - 0.16), (nx - 0.28, ny - 0.12)],
                                 grad=lava),
                            poly([(nx - 0.3, ny + 0.1), (nx - 0.12, ny + 0.06), (nx - 0.14, ny + 0.1)], fill="#ffd040",
                                 outline=False)])
    draw_arm(r, J, "F", (MAGMA_ROCK, MAGMA_ROCK, MAGMA_ROCK), thick=0.28, hand_shapes=fist)
    anchors(r, hp=(0, 2.2), extra=[("healthBar", "root", 0, 2.35), ("mouth", "head", nx - 0.2, ny - 0.08),
                                   ("hitPoint", "handF", *J["handF"])])
    # the aimed fireball comes from the maw: the head rears back and snaps forward
    def maw(a):
        a.rot("head", (0, 0), (0.35, 20, "cubicIn"), (0.5, -16, "quadOut"), (0.7, -10), (1.0, 0))
        a.color("head", (0, "#ffffffff"), (0.35, "#ffc890ff"), (0.5, "#ffffffff"), (1.0, "#ffffffff"))
    fire = cast_attack("attack", 1.0, 0.5, [(0.5, "strike")], raise_to=-40, push_to=-60)
    biped_anims(r, J, heavy=1.0, size=1.5, attack=lambda rig, j: fire(rig, j, maw))
    smash = swing_attack("smash", 1.6, 0.7, 0.9, [(0.9, "strike")], arm=(165, 330), both_arms=True, lunge=0.3,
                         crouch=0.24, body=(-22, 34))

    def quake(a):
        a.move("hip", (0, 0, 0), (0.5, 0.1, 0.14, "quadOut"), (0.7, 0.06, 0.18), (0.9, -0.3, -0.26, "quadIn"),
               (1.2, -0.28, -0.22), (1.6, 0, 0))
        a.color("torso", (0, "#ffffffff"), (0.7, "#ffb080ff"), (0.9, "#ffffffff"), (1.6, "#ffffffff"))
    smash(r, J, quake)
    return r
