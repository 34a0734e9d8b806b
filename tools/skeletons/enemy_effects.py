"""Enemy bullets and effects: bright, short and readable at phone size.
Bullets point LEFT like the enemies (a straight bullet is turned to fly right).
Each file's skins recolour it for the stages."""
import math

from enemy_rig import Rig, arc_band, capsule, circle, ellipse, poly, star

STAGE_GLOW = {  # (core, glow) per skin
    "default": ("#b8ff4a", "#3a9a1a"),  # venom green
    "frost": ("#e8faff", "#3ab8f0"),
    "fire": ("#fff0a0", "#ff5a10"),
    "sand": ("#fff0c0", "#d89a30"),
}


def bullet_straight():
    """A streaking bolt with a tapering tail; the skins make it venom, frost or fire."""
    r = Rig(outline=0.016)
    r.bone("bolt", "root", 0, 0, 0, 0.3)
    for skin, (core, glow) in STAGE_GLOW.items():
        if skin == "sand":
            continue
        shapes = [poly([(-0.16, 0.0), (-0.06, 0.09), (0.34, 0.03), (0.38, 0.0), (0.34, -0.03), (-0.06, -0.09)],
                       grad=(glow + "cc", glow + "ff")),
                  ellipse(-0.08, 0, 0.2, 0.12, fill=core, outline=False)]
        if skin == "default":
            r.slot("bolt", "bolt", shapes)
        else:
            r.attach("bolt", "bolt", shapes, skin)
    a = r.anim("fly")
    a.size("bolt", (0, 1, 1), (0.1, 1.12, 0.85), (0.2, 1, 1))
    a.color("bolt", (0, "#ffffffff"), (0.1, "#ffffffd0"), (0.2, "#ffffffff"))
    return r


def bullet_arc():
    """A tumbling lump (stone, sand orb, magma rock) thrown on an arc."""
    r = Rig(outline=0.018)
    r.bone("lump", "root", 0, 0, 0, 0.1)
    pts = [(0.12 * math.cos(math.radians(a)) * (1 + 0.15 * (i % 2)), 0.12 * math.sin(math.radians(a)) * (1 + 0.15 * (i % 2)))
           for i, a in enumerate(range(0, 360, 45))]
    r.slot("lump", "lump", [poly(pts, grad=("#6d6a63", "#aaa59a")), circle(-0.03, 0.03, 0.05, fill="#c8c4ba", outline=False)])
    r.attach("lump", "lump", [circle(0, 0, 0.24, grad=("#c79a52", "#f4d890")), circle(-0.04, 0.04, 0.08, fill="#fff0c0",
                                                                                       outline=False)], "sand")
    r.attach("lump", "lump", [poly(pts, grad=("#3a2420", "#6a4a40")),
                              capsule(-0.06, -0.04, 0.06, 0.05, 0.035, fill="#ff8a1a", outline=False),
                              circle(0.02, -0.05, 0.05, fill="#ffd040", outline=False)], "fire")
    a = r.anim("fly")
    a.rot("lump", (0, 0, "linear"), (0.3, 180, "linear"), (0.6, 360, "linear"))
    return r


def explosion():
    """A bomber's blast: flash, fireball, smoke ring, gone in 0.6 s."""
    r = Rig(outline=0.02)
    r.bone("core", "root", 0, 0.5, 0, 0.1)
    r.bone("ring", "root", 0, 0.5, 0, 0.1)
    r.bone("flash", "root", 0, 0.5, 0, 0.1)
    r.slot("ring", "ring", arc_band(0, 0.5, 0.6, 0.46, 0, 360, steps=24, fill="#6a6070"))
    r.slot("core", "core", [star(0, 0.5, 0.55, 0.34, 9, grad=("#ff4a10", "#ffb030")),
                            circle(0, 0.5, 0.5, grad=("#ff9a20", "#fff0a0"), outline=False)])
    r.slot("flash", "flash", star(0, 0.5, 0.7, 0.18, 6, fill="#ffffff", outline=False))
    a = r.anim("explode", 0.6)
    a.size("core", (0, 0.2, 0.2, "quadOut"), (0.12, 1.15, 1.15, "quadOut"), (0.3, 1.0, 1.0), (0.6, 0.6, 0.6))
    a.rot("core", (0, 0), (0.6, 40))
    a.color("core", (0, "#ffffffff"), (0.3, "#ffffffff"), (0.6, "#ffffff00"))
    a.size("ring", (0, 0.3, 0.3, "quadOut"), (0.3, 1.3, 1.3, "quadOut"), (0.6, 1.6, 1.6))
    a.color("ring", (0, "#ffffff00"), (0.1, "#ffffffc0"), (0.6, "#ffffff00"))
    a.size("flash", (0, 0.5, 0.5, "quadOut"), (0.06, 1.2, 1.2), (0.16, 0.3, 0.3))
    a.color("flash", (0, "#ffffffff"), (0.1, "#ffffffc0"), (0.16, "#ffffff00"), (0.6, "#ffffff00"))
    a.event(0.06, "hitOn").event(0.3, "hitOff")
    return r


def blood():
    """A short splash of droplets thrown up and out from the hit point."""
    r = Rig(outline=0.01)
    drops = []
    for i, ang in enumerate((30, 70, 110, 150, 200, 340)):
        n = "drop%d" % i
        r.bone(n, "root", 0, 0, ang, 0.1)
        drops.append((n, ang))
        d = 0.09 if i % 2 else 0.12
        r.slot(n, n, ellipse(0.02, 0, d * 1.4, d, rot=ang, grad=("#8a0a14", "#e02a3a")))
    r.bone("splat", "root", 0, 0, 0, 0.1)
    r.slot("splat", "splat", star(0, 0, 0.16, 0.09, 7, grad=("#8a0a14", "#e02a3a")))
    a = r.anim("splash", 0.35)
    for n, ang in drops:
        dx, dy = 0.45 * math.cos(math.radians(ang)), 0.45 * math.sin(math.radians(ang))
        a.move(n, (0, 0, 0, "quadOut"), (0.2, dx, dy, "quadIn"), (0.35, dx * 1.2, dy - 0.2))
        a.size(n, (0, 0.5, 0.5), (0.1, 1.2, 1.2), (0.35, 0.4, 0.4))
        a.color(n, (0, "#ffffffff"), (0.22, "#ffffffff"), (0.35, "#ffffff00"))
    a.size("splat", (0, 0.4, 0.4, "quadOut"), (0.08, 1.3, 1.3), (0.2, 0.6, 0.6))
    a.color("splat", (0, "#ffffffff"), (0.12, "#ffffffff"), (0.2, "#ffffff00"), (0.35, "#ffffff00"))
    return r


def hitflash():
    """A white-hot impact star: bullets that strike the hero, and sparks."""
    r = Rig(outline=0.0)
    r.bone("star", "root", 0, 0, 0, 0.1)
    r.bone("glow", "root", 0, 0, 0, 0.1)
    r.slot("glow", "glow", circle(0, 0, 0.5, fill="#fff2a0aa", outline=False))
    r.slot("star", "star", [star(0, 0, 0.4, 0.08, 4, fill="#ffffff", outline=False),
                            star(0, 0, 0.24, 0.06, 4, rot=45, fill="#fff2a0", outline=False)])
    a = r.anim("flash", 0.2)
    a.size("star", (0, 0.3, 0.3, "quadOut"), (0.06, 1.1, 1.1), (0.2, 0.4, 0.4))
    a.rot("star", (0, 0), (0.2, 30))
    a.color("star", (0, "#ffffffff"), (0.1, "#ffffffff"), (0.2, "#ffffff00"))
    a.size("glow", (0, 0.4, 0.4, "quadOut"), (0.08, 1.0, 1.0), (0.2, 1.3, 1.3))
    a.color("glow", (0, "#ffffffff"), (0.08, "#ffffffc0"), (0.2, "#ffffff00"))
    return r


def _wave_rig(colors, spikes=False, height=0.9):
    r = Rig(outline=0.018)
    r.bone("wave", "root", 0, 0, 0, 0.5)
    core, glow = colors
    if spikes:
        for i, x in enumerate((-0.5, -0.15, 0.2)):
            n = "spike%d" % i
            r.bone(n, "root", x, 0, 90, 0.6)
            h = height * (0.7 + 0.15 * i)
            r.slot(n, n, [poly([(x - 0.14, 0), (x - 0.04, h * 0.7), (x, h), (x + 0.05, h * 0.6), (x + 0.14, 0)],
                               grad=(glow, core))])
    else:
        r.slot("wave", "wave", [poly([(-0.5, 0), (-0.42, height * 0.6), (-0.2, height), (0.05, height * 0.8), (0.3, height * 0.35),
                                      (0.4, 0)], grad=(glow + "cc", core + "ff")),
                                ellipse(-0.2, height * 0.45, 0.22, 0.3, fill=core, outline=False)])
    return r


def curse_wave():
    """The mummy's curse: a green spectral wave rolling forward along the ground."""
    r = _wave_rig(("#c8ffd8", "#2ab86a"))
    a = r.anim("play", 0.7)
    a.size("wave", (0, 0.2, 0.3, "quadOut"), (0.2, 1.0, 1.0), (0.5, 1.1, 0.9), (0.7, 0.4, 0.1))
    a.move("wave", (0, 0.3, 0), (0.7, -0.9, 0))
    a.color("wave", (0, "#ffffffff"), (0.5, "#ffffffff"), (0.7, "#ffffff00"))
    a.event(0.1, "hitOn").event(0.55, "hitOff")
    return r


def ice_spike():
    """The ice knight's call: three spikes burst from the ground in a row."""
    r = _wave_rig(("#ffffff", "#5ab8e8"), spikes=True)
    a = r.anim("play", 0.8)
    for i in range(3):
        t = 0.08 * i
        a.size("spike%d" % i, (0, 0.01, 1), (t, 0.01, 1), (t + 0.12, 1.15, 1, "backOut"), (0.55, 1.0, 1),
               (0.8, 0.01, 1))
        a.color("spike%d" % i, (0, "#ffffffff"), (0.6, "#ffffffff"), (0.8, "#ffffff00"))
    a.event(0.12, "hitOn").event(0.55, "hitOff")
    return r


def boss1_skill():
    """The ogre's slam: a shockwave of rock splinters rolling out in three pulses."""
    r = Rig(outline=0.022)
    for i, x in enumerate((0.0, -0.7, -1.4)):
        n = "rock%d" % i
        r.bone(n, "root", x, 0, 90, 0.6)
        h = 0.7 + 0.2 * i
        r.slot(n, n, [poly([(x - 0.28, 0), (x - 0.2, h * 0.5), (x - 0.05, h), (x + 0.08, h * 0.7), (x + 0.18, h * 0.85),
                            (x + 0.28, 0)], grad=("#4a3a2a", "#8a7050")),
                      poly([(x - 0.36, 0), (x - 0.3, 0.12), (x + 0.34, 0.14), (x + 0.4, 0)], fill="#c8a870", outline=0.015)])
    r.bone("dust", "root", -0.7, 0.2, 0, 0.1)
    r.slot("dust", "dust", ellipse(-0.7, 0.2, 2.2, 0.5, fill="#d8c8a8aa", outline=False))
    a = r.anim("shockwave", 1.0)
    for i in range(3):
        t = 0.15 * i
        a.size("rock%d" % i, (0, 0.01, 1), (t, 0.01, 1), (t + 0.12, 1.2, 1, "backOut"), (t + 0.45, 1.0, 1),
               (min(1.0, t + 0.7), 0.01, 1))
        a.color("rock%d" % i, (0, "#ffffffff"), (t + 0.45, "#ffffffff"), (min(1.0, t + 0.7), "#ffffff00"), (1.0, "#ffffff00"))
        a.event(t + 0.05, "hit%d" % (i + 1))
    a.size("dust", (0, 0.2, 0.4, "quadOut"), (0.5, 1.0, 1.0), (1.0, 1.2, 1.3))
    a.color("dust", (0, "#ffffff00"), (0.2, "#ffffffff"), (1.0, "#ffffff00"))
    a.event(0.8, "hitEnd")
    return r


def boss2_skill():
    """The jackal's sand blade: a spinning crescent that flies on."""
    r = Rig(outline=0.02)
    r.bone("blade", "root", 0, 0.6, 0, 0.4)
    r.bone("trail", "root", 0, 0.6, 0, 0.4)
    r.slot("trail", "trail", arc_band(0.1, 0.6, 0.62, 0.44, 60, 300, steps=16, fill="#f4d890aa", outline=False))
    r.slot("blade", "blade", [arc_band(0, 0.6, 0.5, 0.3, 100, 260, steps=14, grad=("#b8861a", "#fff0c0")),
                              arc_band(0, 0.6, 0.5, 0.3, -80, 80, steps=14, grad=("#b8861a", "#fff0c0"))])
    a = r.anim("spin")
    a.rot("blade", (0, 0, "linear"), (0.2, 180, "linear"), (0.4, 360, "linear"))
    a.color("trail", (0, "#ffffffff"), (0.2, "#ffffff80"), (0.4, "#ffffffff"))
    a.event(0.02, "hitOn")
    return r


def boss3_skill():
    """The witch's blizzard: a whirling column of snow that carries her."""
    r = Rig(outline=0.018)
    for i, (y, w) in enumerate(((0.2, 0.7), (0.6, 1.0), (1.0, 1.3), (1.4, 1.5))):
        n = "whirl%d" % i
        r.bone(n, "root", 0, y, 0, 0.3)
        r.slot(n, n, [ellipse(0, y, w, 0.32, grad=("#8fdcf8aa", "#ffffffdd")),
                      star(-w * 0.3, y + 0.04, 0.07, 0.03, 6, fill="#ffffff", outline=False),
                      star(w * 0.3, y - 0.04, 0.06, 0.025, 6, fill="#ffffff", outline=False)])
    a = r.anim("whirl")
    for i in range(4):
        a.wave("whirl%d" % i, 0.5, 0, 0.08, phase=i * 0.25, kind="x")
        a.size("whirl%d" % i, (0, 1, 1), (0.25, 0.85, 1.1), (0.5, 1, 1))
    a.event(0.02, "hitOn")
    return r


def boss4_skill():
    """The colossus's quake: lava erupting from the cracks where its fists land."""
    r = Rig(outline=0.022)
    for i, x in enumerate((-0.6, 0.0, 0.6)):
        n = "jet%d" % i
        r.bone(n, "root", x, 0, 90, 1.0)
        h = 1.2 - 0.25 * abs(i - 1)
        r.slot(n, n, [poly([(x - 0.2, 0), (x - 0.12, h * 0.6), (x, h), (x + 0.12, h * 0.6), (x + 0.2, 0)],
                           grad=("#ff4a10", "#ffe070")),
                      circle(x, h * 0.9, 0.16, fill="#fff0a0", outline=False)])
    r.bone("crack", "root", 0, 0.02, 0, 0.1)
    r.slot("crack", "crack", poly([(-1.0, 0.0), (-0.4, 0.06), (0.0, 0.02), (0.5, 0.07), (1.0, 0.0), (0.4, -0.04), (-0.3, -0.04)],
                                  fill="#ff8a1a"))
    a = r.anim("erupt", 0.9)
    for i in range(3):
        t = 0.05 * abs(i - 1)
        a.size("jet%d" % i, (0, 0.01, 0.6), (t, 0.01, 0.6), (t + 0.15, 1.2, 1, "backOut"), (0.6, 1, 0.9), (0.9, 0.01, 0.4))
    a.color("crack", (0, "#ffffffff"), (0.6, "#ffffffff"), (0.9, "#ffffff00"))
    a.event(0.1, "hitOn").event(0.6, "hitOff")
    return r


EFFECTS = {
    "bullet_straight": (bullet_straight, "fly", True, "straight bullet of the shooters and the aimed shots of boss3/boss4"),
    "bullet_arc": (bullet_arc, "fly", True, "arcing bullet thrown by a physics body"),
    "explosion": (explosion, "explode", False, "a bomber's explosion (explodeEnemy)"),
    "blood": (blood, "splash", False, "the hurt enemy's blood (ememyBlood)"),
    "hitflash": (hitflash, "flash", False, "impact spark: a bullet's effect where it hits the hero"),
    "curse_wave": (curse_wave, "play", False, "enemy21's spawned curse"),
    "ice_spike": (ice_spike, "play", False, "enemy42's spawned ice spikes"),
    "boss1_skill": (boss1_skill, "shockwave", False, "boss1's slam shockwave (three hit boxes)"),
    "boss2_skill": (boss2_skill, "spin", True, "boss2's flying sand blade"),
    "boss3_skill": (boss3_skill, "whirl", True, "boss3's travelling blizzard"),
    "boss4_skill": (boss4_skill, "erupt", False, "boss4's lava eruption, shown under its smash"),
}
