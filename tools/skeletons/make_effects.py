#!/usr/bin/env python3
"""Writes the effect and projectile skeletons the heroes spawn
(assets/skeletons/fx_*.json): thrown weapons, arrows, shots, missiles,
storms, blasts, auras, smoke, the shared explosion, hit sparks and ice.

Effects are bright and short: a few glowing layers (a translucent halo under
a solid core with a thin dark outline), scaled, spun and faded by their
animations. Projectiles face +x (the direction they fly), except the homing
missile, which flies along its own up axis and so points +y. Animations that
switch an effect's collider on fire "eventCall" at the moment it should hurt.

    python3 tools/skeletons/make_effects.py
"""
import math

from rigkit import Rig, mix, posed

DARK = "#1b1726"
WHITE = "#ffffffff"
CLEAR = "#ffffff00"


def fx():
    r = Rig(outline_width=0.018, outline_color=DARK)
    r.bone("root")
    return r


def fade(t0, t1, start=WHITE):
    return {"color": [(0, start), (t0, WHITE), (t1, CLEAR)]}


def fade_in_out(t_in, t_hold, t_out):
    return {"color": [(0, CLEAR), (t_in, WHITE), (t_hold, WHITE), (t_out, CLEAR)]}


def star(n, r_out, r_in, rot=0.0, cx=0.0, cy=0.0, sx=1.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + 180.0 * i / n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * rr * sx, cy + math.sin(a) * rr))
    return pts


def spin_keys(period, bone, turns=-360, n=4, extra=None):
    keys = []
    for i in range(n + 1):
        ch = {bone: turns * i / n}
        if extra:
            ch.update(extra(i))
        keys.append((round(period * i / n, 4), ch, "linear"))
    return keys


def pulse_keys(period, bone, lo, hi, n=4, extra=None):
    keys = []
    for i in range(n + 1):
        s = hi if i % 2 else lo
        ch = {bone + "@s": (s, s) if not isinstance(s, tuple) else s}
        if extra:
            ch.update(extra(i))
        keys.append((round(period * i / n, 4), ch))
    return keys


def arrow_shapes(r, bone, length, head, shaft="#c9a46a", fletch="#d8413a", width=0.05, glow=None):
    s = []
    if glow:
        s.append(r.ellipse(bone, length * 0.45, 0, length * 1.2, width * 5, fill=glow + "55", outline=False))
    s += [
        r.poly(bone, [(-length / 2, -0.014), (length / 2, -0.014), (length / 2, 0.014), (-length / 2, 0.014)],
               fill=shaft),
        r.poly(bone, [(length / 2 - 0.02, width), (length / 2 + 0.13, 0), (length / 2 - 0.02, -width)], fill=head),
        r.poly(bone, [(-length / 2, 0), (-length / 2 + 0.1, 0.05), (-length / 2 + 0.17, 0.05),
                      (-length / 2 + 0.08, 0), (-length / 2 + 0.17, -0.05), (-length / 2 + 0.1, -0.05)], fill=fletch),
    ]
    return s


def streak(r, bone, x0, x1, w, color, a=0.5):
    """A tapering motion trail behind a projectile (x0 is the far tail)."""
    return r.poly(bone, [(x0, 0.0), (x1, w / 2), (x1, -w / 2)], fill=color[:7] + "%02x" % int(a * 255),
                  outline=False)


# --- Tempest -------------------------------------------------------------------
def tempest_blade():
    r = fx()
    r.bone("spin", "root")
    blade = "#8fdcff"
    r.slot("trail", "spin", {"trail": [
        r.ellipse("spin", 0, 0, 1.5, 1.5, fill="#aef3ff40", outline=False),
        r.poly("spin", [(0.75, 0.0), (0.42, 0.58), (0.0, 0.7), (0.28, 0.42)], fill="#e8fbff77", outline=False),
        r.poly("spin", [(-0.75, 0.0), (-0.42, -0.58), (0.0, -0.7), (-0.28, -0.42)], fill="#e8fbff77", outline=False),
    ]})
    # two crescents back to back make a spinning wind blade
    cres = [(0.07, 0.0), (0.35, 0.17), (0.59, 0.48), (0.64, 0.7), (0.45, 0.42), (0.14, 0.17)]
    r.slot("blade", "spin", {"blade": [
        r.poly("spin", cres, gradient={"colors": [blade, "#f4fdff"]}),
        r.poly("spin", [(-x, -y) for x, y in cres], gradient={"colors": [blade, "#f4fdff"]}),
        r.ellipse("spin", 0, 0, 0.16, 0.16, fill="#f2d36b"),
        r.ellipse("spin", 0, 0, 0.06, 0.06, fill="#2b3550", outline=False),
    ]})
    r.save("fx_tempest_blade", {"spin": posed(spin_keys(0.24, "spin"), {}, duration=0.24)})


def tempest_catch():
    r = fx()
    r.bone("burst", "root")
    r.bone("ring", "root")
    r.slot("ring", "ring", {"ring": r.ellipse("ring", 0, 0, 0.8, 0.8, fill="#aef3ff55", outline=0.02)})
    r.slot("burst", "burst", {"burst": [
        r.poly("burst", star(4, 0.5, 0.08, rot=45), fill="#e8fbffdd", outline=False),
        r.poly("burst", star(4, 0.34, 0.07), fill="#ffffff", outline=False),
    ]})
    keys = [(0, {"burst@s": (0.3, 0.3), "ring@s": (0.2, 0.2), "burst": 0}, "quadOut"),
            (0.1, {"burst@s": (1.2, 1.2), "ring@s": (0.9, 0.9), "burst": 25}),
            (0.3, {"burst@s": (0.6, 0.6), "ring@s": (1.4, 1.4), "burst": 45})]
    r.save("fx_tempest_catch", {"flash": posed(keys, {}, slots={"burst": fade(0.1, 0.3), "ring": fade(0.05, 0.3)})})


def tempest_storm():
    r = fx()
    r.bone("funnel", "root", 0, -0.95)
    bands = []
    for i in range(7):
        y = 0.2 + i * 0.34
        name = "band%d" % i
        r.bone(name, "funnel", 0, y)
        bands.append(name)
    r.slot("dust", "funnel", {"dust": r.ellipse("funnel", 0, 0.08, 1.8, 0.3, fill="#c8d8e466", outline=False)})
    r.slot("core", "funnel", {"core": r.poly("funnel", [(-0.12, 0.0), (0.12, 0.0), (0.85, 2.4), (-0.85, 2.4)],
                                              fill="#9fd8f088", outline=0.015)})
    for i, name in enumerate(bands):
        w = 0.45 + i * 0.24
        col = mix("#5fb8e8", "#eafaff", i / 6)
        r.slot(name, name, {name: [
            r.ellipse(name, 0, 0, w, 0.22 + i * 0.03, fill=col + "aa", outline=0.015),
            r.poly(name, [(-w * 0.45, 0.02), (w * 0.2, 0.09), (w * 0.48, 0.0), (w * 0.1, 0.04)], fill="#ffffffcc",
                   outline=False),
        ]})

    def wobble(i):
        ch = {}
        for j, name in enumerate(bands):
            side = 1 if (i + j) % 2 == 0 else -1
            ch[name + "@t"] = (side * 0.06 * (1 + j * 0.3), 0)
            ch[name + "@s"] = (-1 if i in (1, 2) else 1, 1) if j % 2 else (1, 1)
        return ch

    loop = [(round(0.1 * i, 3), wobble(i % 4)) for i in range(5)]
    start = [(0, {"funnel@s": (0.2, 0.1)}, "backOut"), (0.2, {"funnel@s": (1.1, 1.05)}),
             (0.3, {"funnel@s": (1, 1)})]
    r.save("fx_tempest_storm", {
        "start": posed(start, {}, slots={"core": {"color": [(0, CLEAR), (0.2, WHITE)]}}),
        "loop": posed(loop, {}, loop=True),
    })


def bolt(r, bone, x, y0, y1, w, color, seed=0):
    pts_l, pts_r = [], []
    n = 6
    for i in range(n + 1):
        t = i / n
        jag = (0.12 if (i + seed) % 2 else -0.12) if 0 < i < n else 0
        yy = y0 + (y1 - y0) * t
        ww = w * (1 - t * 0.7)
        pts_l.append((x + jag - ww / 2, yy))
        pts_r.append((x + jag + ww / 2, yy))
    return r.poly(bone, pts_l + pts_r[::-1], fill=color)


def tempest_strike():
    r = fx()
    r.bone("ring", "root")
    r.bone("bolts", "root")
    r.bone("flash", "root", 0, 0.3)
    r.slot("ring", "ring", {"ring": [r.ellipse("ring", 0, 0.05, 2.2, 0.5, fill="#6fd8ff66", outline=0.02),
                                     r.ellipse("ring", 0, 0.05, 1.4, 0.28, fill="#e8fbffaa", outline=False)]})
    r.slot("bolts", "bolts", {"bolts": [
        bolt(r, "bolts", -0.5, 0.0, 1.2, 0.14, "#bdf4ff", 0), bolt(r, "bolts", 0.0, 0.0, 1.7, 0.2, "#ffffff", 1),
        bolt(r, "bolts", 0.5, 0.0, 1.1, 0.14, "#bdf4ff", 1)]})
    r.slot("flash", "flash", {"flash": r.poly("flash", star(6, 0.7, 0.2), fill="#fff9c4cc", outline=False)})
    keys = [(0, {"ring@s": (0.2, 0.4), "bolts@s": (0.6, 0.1), "flash@s": (0.3, 0.3)}, "quadOut"),
            (0.08, {"ring@s": (1.0, 1.0), "bolts@s": (1.0, 1.1), "flash@s": (1.3, 1.3)}),
            (0.3, {"ring@s": (1.4, 1.1), "bolts@s": (1.05, 0.9), "flash@s": (0.8, 0.8)}),
            (0.6, {"ring@s": (1.7, 1.0), "bolts@s": (1.1, 0.3), "flash@s": (0.4, 0.4)})]
    r.save("fx_tempest_strike", {"strike": posed(keys, {}, events=[(0.04, "eventCall")],
                                                 slots={"ring": fade(0.1, 0.6), "bolts": fade(0.2, 0.45),
                                                        "flash": fade(0.05, 0.3)})})


def tempest_cloud():
    r = fx()
    r.bone("cloud", "root")
    r.bone("glow", "root", 0, -0.1)
    r.slot("glow", "glow", {"glow": r.ellipse("glow", 0, 0, 1.6, 0.8, fill="#9fe8ff66", outline=False)})
    puffs = [(-0.8, 0.0, 0.9), (-0.25, 0.18, 1.05), (0.35, 0.12, 1.0), (0.85, -0.02, 0.8), (0.0, -0.12, 1.3)]
    r.slot("cloud", "cloud", {"cloud": [r.ellipse("cloud", x, y, d, d * 0.7,
                                                  gradient={"colors": ["#2c3450", "#59668c"]}) for x, y, d in puffs]})
    keys = [(0, {"cloud@s": (0.3, 0.3), "glow@s": (0.2, 0.2)}, "backOut"),
            (0.3, {"cloud@s": (1.0, 1.0), "glow@s": (1.0, 1.0)}),
            (0.6, {"cloud@s": (1.05, 0.98), "glow@s": (0.6, 0.6)}),
            (0.9, {"cloud@s": (1.0, 1.02), "glow@s": (1.2, 1.2)}),
            (1.3, {"cloud@s": (1.1, 1.0), "glow@s": (0.4, 0.4)})]
    r.save("fx_tempest_cloud", {"gather": posed(keys, {}, slots={
        "cloud": fade_in_out(0.2, 1.0, 1.3),
        "glow": {"color": [(0, CLEAR), (0.3, WHITE), (0.6, "#ffffff44"), (0.9, WHITE), (1.3, CLEAR)]}})})


def tempest_lightning():
    r = fx()
    r.bone("blade", "root", 0, 0)
    r.bone("bolt", "root")
    r.bone("ground", "root")
    r.slot("bolt", "bolt", {"bolt": [bolt(r, "bolt", 0, 3.2, 0.0, 0.3, "#e8fbff", 0),
                                     bolt(r, "bolt", 0.1, 3.0, 0.4, 0.12, "#9fe8ff", 1)]})
    r.slot("ground", "ground", {"ground": [r.ellipse("ground", 0, 0.05, 2.6, 0.5, fill="#9fe8ff77", outline=0.02),
                                           r.poly("ground", star(8, 0.9, 0.25, sx=1.4, cy=0.2), fill="#fff9c4cc",
                                                  outline=False)]})
    # a giant crescent blade, point down
    r.slot("blade", "blade", {"blade": [
        r.poly("blade", [(0.0, 0.0), (0.14, 0.5), (0.3, 1.3), (0.2, 2.0), (-0.05, 2.2), (0.08, 1.3), (-0.02, 0.5)],
               gradient={"colors": ["#5fb8e8", "#f2fcff"]}),
        r.rect("blade", 0.04, 2.3, 0.5, 0.1, radius=0.03, fill="#f2d36b"),
        r.rect("blade", 0.04, 2.5, 0.1, 0.35, radius=0.03, fill="#2b3550"),
    ]})
    keys = [(0, {"blade@t": (0, 3.0), "bolt@s": (0.2, 1.0), "ground@s": (0.1, 0.1)}, "quadIn"),
            (0.12, {"blade@t": (0, -0.3), "bolt@s": (1.0, 1.0), "ground@s": (1.0, 1.0)}, "quadOut"),
            (0.35, {"blade@t": (0, -0.35), "bolt@s": (0.6, 1.0), "ground@s": (1.3, 1.1)}),
            (0.7, {"blade@t": (0, -0.4), "bolt@s": (0.1, 1.0), "ground@s": (1.6, 1.0)})]
    r.save("fx_tempest_lightning", {"strike": posed(keys, {}, events=[(0.12, "eventCall")], slots={
        "bolt": {"color": [(0, CLEAR), (0.1, WHITE), (0.4, CLEAR)]}, "ground": fade(0.12, 0.7),
        "blade": fade(0.4, 0.7)})})


# --- Titan -----------------------------------------------------------------------
def titan_shockwave():
    r = fx()
    r.bone("wave", "root")
    r.bone("rocks", "root")
    r.slot("wave", "wave", {"wave": [
        r.ellipse("wave", 0, 0.1, 2.4, 0.45, fill="#f3a53699", outline=0.02),
        r.poly("wave", [(-1.1, 0.05), (-0.7, 0.45), (0.0, 0.6), (0.7, 0.45), (1.1, 0.05), (0.6, 0.22), (0, 0.3),
                        (-0.6, 0.22)], fill="#fff1c4cc", outline=False),
    ]})
    r.slot("rocks", "rocks", {"rocks": [r.poly("rocks", [(x - 0.08, 0.0), (x, 0.14 + abs(x) * 0.1),
                                                         (x + 0.09, 0.02)], fill="#6b5a48")
                                        for x in (-0.9, -0.5, 0.4, 0.8)]})
    keys = [(0, {"wave@s": (0.2, 0.5), "rocks@t": (0, 0), "rocks@s": (0.5, 0.5)}, "quadOut"),
            (0.12, {"wave@s": (1.0, 1.1), "rocks@t": (0, 0.3), "rocks@s": (1.0, 1.0)}, "quadOut"),
            (0.28, {"wave@s": (1.5, 0.9), "rocks@t": (0, 0.35)}, "quadIn"),
            (0.5, {"wave@s": (1.9, 0.6), "rocks@t": (0, 0.0)})]
    r.save("fx_titan_shockwave", {"wave": posed(keys, {}, events=[(0.02, "eventCall")],
                                                slots={"wave": fade(0.12, 0.5), "rocks": fade(0.3, 0.5)})})


def titan_aura():
    r = fx()
    r.bone("ring", "root")
    r.bone("flames", "root")
    for i in range(3):
        r.bone("ember%d" % i, "root", -0.5 + i * 0.5, 0.2)
    r.slot("ring", "ring", {"ring": [r.ellipse("ring", 0, 0.05, 1.6, 0.36, fill="#ff6a2a55", outline=0.02),
                                     r.ellipse("ring", 0, 0.05, 1.2, 0.24, fill="#ffd25a88", outline=False)]})
    tongues = []
    for i, x in enumerate((-0.6, -0.3, 0.0, 0.3, 0.6)):
        h = 0.9 + (0.4 if i == 2 else 0.15 * (i % 2))
        tongues.append(r.poly("flames", [(x - 0.16, 0.05), (x - 0.05, h * 0.6), (x, h), (x + 0.05, h * 0.6),
                                         (x + 0.16, 0.05)], fill=mix("#ff5a1f", "#ffd25a", i / 4) + "88",
                              outline=False))
    r.slot("flames", "flames", {"flames": tongues})
    for i in range(3):
        r.slot("ember%d" % i, "ember%d" % i, {"ember": r.poly("ember%d" % i, star(4, 0.07, 0.03), fill="#ffe680",
                                                            outline=False)})

    def rise(i):
        ch = {"flames@s": (1.0, 1.0 if i % 2 == 0 else 1.15)}
        for j in range(3):
            ph = (i + j) % 4
            ch["ember%d@t" % j] = (0, 0.4 * ph if ph < 3 else 0.0)
        return ch

    loop = [(round(0.2 * i, 2), rise(i % 4)) for i in range(5)]
    start = [(0, {"ring@s": (0.1, 0.1), "flames@s": (1, 0.1)}, "backOut"), (0.25, {"ring@s": (1.4, 1.4),
                                                                                   "flames@s": (1, 1.3)}),
             (0.4, {"ring@s": (1, 1), "flames@s": (1, 1)})]
    r.save("fx_titan_aura", {"start": posed(start, {}), "loop": posed(loop, {}, loop=True)})


# --- Archer ------------------------------------------------------------------------
def archer_arrow(stem, head, glow=None, length=0.7, trail="#f4ecd2", fletch="#d8413a", width=0.05):
    r = fx()
    r.bone("arrow", "root")
    r.bone("trail", "root")
    r.slot("trail", "trail", {"trail": streak(r, "trail", -length * 1.6, -length * 0.4, width * 1.6, trail, 0.45)})
    r.slot("arrow", "arrow", {"arrow": arrow_shapes(r, "arrow", length, head, glow=glow, fletch=fletch,
                                                    width=width)})
    keys = [(0, {"trail@s": (1.0, 1.0), "arrow@t": (0, 0)}), (0.08, {"trail@s": (1.25, 0.8), "arrow@t": (0, 0.01)}),
            (0.16, {"trail@s": (0.9, 1.1), "arrow@t": (0, -0.01)}), (0.24, {"trail@s": (1.0, 1.0), "arrow@t": (0, 0)})]
    return r, keys


def archer_arrows():
    r, keys = archer_arrow("fx_archer_arrow", "#eef3f8")
    r.save("fx_archer_arrow", {"fly": posed(keys, {}, loop=True)})
    # the exploding arrow: a glowing charge bound behind the head
    r, keys = archer_arrow("fx_archer_bomb_arrow", "#ff8a2a", glow="#ff8a2a", trail="#ffb35a")
    r.bone("charge", "root", 0.22, 0)
    r.slot("charge", "charge", {"charge": [r.ellipse("charge", 0, 0, 0.16, 0.16, fill="#c2521c"),
                                           r.poly("charge", star(5, 0.12, 0.05), fill="#ffe680", outline=False)]})
    keys = [(t, dict(ch, **{"charge@s": (1.2, 1.2) if i % 2 else (0.9, 0.9)})) for i, (t, ch) in enumerate(keys)]
    r.save("fx_archer_bomb_arrow", {"fly": posed(keys, {}, loop=False)})
    # the area arrow trails fire
    r, keys = archer_arrow("fx_archer_fire_arrow", "#ffd25a", glow="#ff5a1f", trail="#ff5a1f", fletch="#ffb35a")
    r.save("fx_archer_fire_arrow", {"fly": posed(keys, {}, loop=True)})
    # the heavy shot: a long arrow of light
    r, keys = archer_arrow("fx_archer_heavy", "#fff6c0", glow="#ffe680", length=1.2, trail="#fff6c0",
                           fletch="#ffe680", width=0.11)
    r.bone("halo", "root", 0.55, 0)
    r.slot("halo", "halo", {"halo": r.poly("halo", star(4, 0.4, 0.1), fill="#fffbe0cc", outline=False)})
    keys = [(t, dict(ch, **{"halo": 45 * i, "halo@s": (1.2, 1.2) if i % 2 else (0.8, 0.8)}))
            for i, (t, ch) in enumerate(keys)]
    r.save("fx_archer_heavy", {"fly": posed(keys, {})})


def archer_area():
    r = fx()
    r.bone("patch", "root")
    flames = []
    for i in range(4):
        r.bone("flame%d" % i, "root", -0.6 + i * 0.4, 0.05)
        flames.append("flame%d" % i)
    r.slot("patch", "patch", {"patch": [r.ellipse("patch", 0, 0.05, 1.8, 0.32, fill="#5a1a0a99", outline=0.02),
                                        r.ellipse("patch", 0, 0.05, 1.3, 0.2, fill="#ff8a2a88", outline=False)]})
    for i, f in enumerate(flames):
        h = 0.55 + 0.15 * (i % 2)
        r.slot(f, f, {f: [r.poly(f, [(-0.16, 0), (-0.06, h * 0.5), (0.0, h), (0.07, h * 0.45), (0.16, 0)],
                                 fill="#ff5a1fcc"),
                          r.poly(f, [(-0.08, 0), (0.0, h * 0.6), (0.08, 0)], fill="#ffe680", outline=False)]})

    def flick(i):
        return {f + "@s": (1.0, 1.2 if (i + j) % 2 else 0.85) for j, f in enumerate(flames)}

    keys = [(round(0.1 * i, 2), flick(i % 4)) for i in range(5)]
    r.save("fx_archer_area", {"burn": posed(keys, {}, loop=True)})


# --- Blaster -------------------------------------------------------------------------
def blaster_shot():
    r = fx()
    r.bone("bolt", "root")
    r.slot("trail", "bolt", {"trail": streak(r, "bolt", -0.8, -0.05, 0.22, "#6ff5ff", 0.5)})
    r.slot("bolt", "bolt", {"bolt": [r.capsule("bolt", 0, 0, 0.5, 0.2, fill="#2fc8e8", outline=0.015),
                                     r.capsule("bolt", 0.04, 0, 0.34, 0.1, fill="#eaffff", outline=False)]})
    keys = pulse_keys(0.2, "bolt", (1.0, 1.0), (1.15, 0.85))
    r.save("fx_blaster_shot", {"fly": posed(keys, {}, loop=True)})


def blaster_flame():
    r = fx()
    r.bone("cone", "root", -0.55, 0)
    r.bone("core", "cone")
    r.slot("cone", "cone", {"cone": r.poly("cone", [(0, 0), (0.4, 0.3), (1.0, 0.42), (1.3, 0.2), (1.35, -0.1),
                                                    (1.0, -0.4), (0.4, -0.28)], fill="#ff5a1fcc")})
    r.slot("core", "core", {"core": [r.poly("core", [(0, 0), (0.4, 0.16), (0.9, 0.2), (1.05, 0.0), (0.9, -0.2),
                                                     (0.4, -0.14)], fill="#ffb35a", outline=False),
                                     r.poly("core", [(0, 0), (0.35, 0.07), (0.6, 0.0), (0.35, -0.07)],
                                            fill="#fff6c0", outline=False)]})
    keys = [(round(0.075 * i, 3), {"cone@s": (1.0, 1.0) if i % 2 == 0 else (1.08, 1.15),
                                   "core@s": (1.0, 1.0) if i % 2 == 0 else (0.9, 0.85)}) for i in range(5)]
    r.save("fx_blaster_flame", {"burn": posed(keys, {}, loop=True)})


def blaster_beam():
    r = fx()
    r.bone("beam", "root")
    r.bone("core", "root")
    r.bone("spark", "root", 0.05, 0)
    length = 6.0
    r.slot("beam", "beam", {"beam": r.poly("beam", [(0, -0.16), (length, -0.24), (length, 0.24), (0, 0.16)],
                                           fill="#2fc8e8aa", outline=0.015)})
    r.slot("core", "core", {"core": r.poly("core", [(0, -0.06), (length, -0.09), (length, 0.09), (0, 0.06)],
                                           fill="#eaffff", outline=False)})
    r.slot("spark", "spark", {"spark": r.poly("spark", star(6, 0.35, 0.12), fill="#eaffffcc", outline=False)})
    keys = [(round(0.05 * i, 3), {"beam@s": (1.0, 1.0 if i % 2 == 0 else 1.3), "core@s": (1.0, 1.0 if i % 2 else 0.7),
                                  "spark": 30 * i}) for i in range(5)]
    r.save("fx_blaster_beam", {"beam": posed(keys, {})})


def blaster_missile():
    r = fx()
    r.bone("body", "root")
    r.bone("exhaust", "root", 0, -0.28)
    r.slot("exhaust", "exhaust", {"exhaust": [
        r.poly("exhaust", [(-0.08, 0.0), (0.0, -0.45), (0.08, 0.0)], fill="#ff8a2acc", outline=False),
        r.poly("exhaust", [(-0.04, 0.0), (0.0, -0.25), (0.04, 0.0)], fill="#fff6c0", outline=False)]})
    r.slot("body", "body", {"body": [
        r.poly("body", [(-0.14, -0.3), (-0.06, -0.18), (0.06, -0.18), (0.14, -0.3), (0.14, -0.12), (-0.14, -0.12)],
               fill="#c2521c"),
        r.capsule("body", 0, 0, 0.14, 0.56, fill="#e6eaf0"),
        r.poly("body", [(-0.07, 0.12), (0.0, 0.3), (0.07, 0.12)], fill="#ff8a3d"),
        r.rect("body", 0, -0.02, 0.14, 0.05, fill="#2fc8e8", outline=False),
    ]})
    keys = pulse_keys(0.16, "exhaust", (1.0, 1.0), (0.8, 1.3))
    r.save("fx_blaster_missile", {"fly": posed(keys, {}, loop=True)})


def blaster_blast():
    r = fx()
    r.bone("shell", "root")
    r.bone("ring", "root", 0.6, 0)
    r.bone("flash", "root")
    r.slot("ring", "ring", {"ring": [r.ellipse("ring", 0, 0, 1.2, 2.0, fill="#2fc8e855", outline=0.025),
                                     r.ellipse("ring", 0, 0, 0.8, 1.4, fill="#eaffff77", outline=False)]})
    r.slot("shell", "shell", {"shell": [
        r.poly("shell", [(-1.2, 0.0), (0.2, 0.55), (1.6, 0.35), (2.1, 0.0), (1.6, -0.35), (0.2, -0.55)],
               fill="#2fc8e8cc"),
        r.poly("shell", [(-0.6, 0.0), (0.4, 0.26), (1.5, 0.16), (1.8, 0.0), (1.5, -0.16), (0.4, -0.26)],
               fill="#eaffff", outline=False)]})
    r.slot("flash", "flash", {"flash": r.poly("flash", star(8, 1.1, 0.35), fill="#fff6c0cc", outline=False)})
    keys = [(0, {"shell@s": (0.2, 0.4), "ring@s": (0.2, 0.2), "flash@s": (0.2, 0.2), "shell@t": (-0.5, 0)},
             "quadOut"),
            (0.08, {"shell@s": (1.0, 1.0), "ring@s": (1.0, 1.0), "flash@s": (1.2, 1.2), "shell@t": (0, 0)}),
            (0.4, {"shell@s": (1.3, 1.2), "ring@s": (1.6, 1.6), "flash@s": (0.6, 0.6), "shell@t": (0.4, 0)}),
            (0.8, {"shell@s": (1.5, 0.2), "ring@s": (2.2, 2.2), "flash@s": (0.2, 0.2), "shell@t": (0.8, 0)})]
    r.save("fx_blaster_blast", {"blast": posed(keys, {}, events=[(0.08, "eventCall")], slots={
        "shell": fade(0.4, 0.8), "ring": fade(0.1, 0.7), "flash": fade(0.08, 0.4)})})


# --- Vanguard ------------------------------------------------------------------------
def vanguard_smoke():
    r = fx()
    puffs = [(-0.3, 0.2, 0.6), (0.1, 0.35, 0.7), (0.4, 0.15, 0.5), (-0.05, 0.05, 0.55)]
    for i, (x, y, d) in enumerate(puffs):
        b = r.bone("puff%d" % i, "root", x, y)
        r.slot(b, b, {b: r.ellipse(b, 0, 0, d, d * 0.85, gradient={"colors": ["#8a8f99", "#e6e8ee"]}, outline=0.015)})
    k0, k1, k2 = {}, {}, {}
    for i in range(len(puffs)):
        b = "puff%d" % i
        k0[b + "@s"] = (0.3, 0.3)
        k1[b + "@s"] = (1.0 + 0.1 * i, 1.0 + 0.1 * i)
        k1[b + "@t"] = (-0.2 - 0.1 * i, 0.1)
        k2[b + "@s"] = (1.4, 1.3)
        k2[b + "@t"] = (-0.5 - 0.15 * i, 0.3)
    r.save("fx_vanguard_smoke", {"puff": posed([(0, k0, "quadOut"), (0.2, k1), (0.6, k2)], {}, slots={
        "puff%d" % i: fade(0.15 + 0.03 * i, 0.6) for i in range(len(puffs))})})


def vanguard_shield():
    r = fx()
    r.bone("spin", "root")
    r.slot("trail", "root", {"trail": r.ellipse("root", -0.2, 0, 1.0, 0.6, fill="#9fc0ff44", outline=False)})
    r.slot("shield", "spin", {"shield": [
        r.ellipse("spin", 0, 0, 0.56, 0.56, gradient={"colors": ["#8d99a8", "#eef2f7"]}),
        r.ellipse("spin", 0, 0, 0.42, 0.42, gradient={"colors": ["#1f3a8a", "#3b62c9"]}, outline=False),
        r.ellipse("spin", 0, 0, 0.15, 0.15, gradient={"colors": ["#b8861f", "#f6d36a"]}),
        r.poly("spin", [(-0.02, 0.2), (0.02, 0.2), (0.02, -0.2), (-0.02, -0.2)], fill="#f6d36a", outline=False),
    ]})
    r.save("fx_vanguard_shield", {"spin": posed(spin_keys(0.3, "spin"), {})})


def vanguard_spear():
    r = fx()
    r.bone("spear", "root")
    r.slot("trail", "root", {"trail": streak(r, "root", -1.6, -0.3, 0.22, "#cfe0ff", 0.45)})
    r.slot("spear", "spear", {"spear": [
        r.rect("spear", -0.1, 0, 1.5, 0.05, radius=0.02, gradient={"colors": ["#5a3a22", "#8c6038"]}),
        r.poly("spear", [(0.64, -0.055), (0.84, -0.05), (1.04, 0.0), (0.84, 0.05), (0.64, 0.055)],
               gradient={"colors": ["#8fa0b4", "#f4f8fc"]}),
        r.rect("spear", 0.62, 0, 0.06, 0.16, radius=0.02, fill="#f6d36a"),
        r.poly("spear", [(0.58, 0.0), (0.44, 0.12), (0.38, 0.1), (0.5, 0.0)], fill="#f0463a"),
    ]})
    keys = pulse_keys(0.24, "spear", (1.0, 1.0), (1.0, 1.0), extra=lambda i: {"spear@t": (0, 0.015 * (i % 2))})
    r.save("fx_vanguard_spear", {"fly": posed(keys, {}, loop=True)})


def vanguard_strike():
    r = fx()
    r.bone("slash", "root", 0, 0.9)
    r.bone("pillar", "root")
    r.bone("burst", "root", 0, 0.4)
    r.slot("pillar", "pillar", {"pillar": r.poly("pillar", [(-0.3, 0), (0.3, 0), (0.5, 3.0), (-0.5, 3.0)],
                                                 fill="#fff3a066", outline=False)})
    r.slot("slash", "slash", {"slash": [
        r.poly("slash", [(-0.9, 0.9), (-0.2, 0.6), (0.5, 0.0), (0.9, -0.9), (0.3, -0.2), (-0.4, 0.4)],
               fill="#f6d36acc"),
        r.poly("slash", [(-0.7, 0.75), (0.1, 0.3), (0.75, -0.7), (0.0, 0.1)], fill="#fffbe0", outline=False)]})
    r.slot("burst", "burst", {"burst": r.poly("burst", star(8, 1.0, 0.3, sx=1.3), fill="#fff3a0aa", outline=False)})
    keys = [(0, {"slash@s": (0.3, 0.3), "pillar@s": (0.2, 0.2), "burst@s": (0.1, 0.1), "slash": 30}, "quadOut"),
            (0.08, {"slash@s": (1.2, 1.2), "pillar@s": (1.0, 1.0), "burst@s": (1.0, 1.0), "slash": 0}),
            (0.4, {"slash@s": (1.4, 1.3), "pillar@s": (1.4, 1.1), "burst@s": (1.4, 1.4), "slash": -6}),
            (0.8, {"slash@s": (1.5, 1.4), "pillar@s": (0.2, 1.2), "burst@s": (1.8, 1.8), "slash": -8})]
    r.save("fx_vanguard_strike", {"strike": posed(keys, {}, events=[(0.06, "eventCall")], slots={
        "slash": fade(0.3, 0.7), "pillar": fade(0.1, 0.8), "burst": fade(0.08, 0.5)})})


# --- shared ------------------------------------------------------------------------------
def explosion():
    r = fx()
    r.bone("fire", "root")
    r.bone("core", "root")
    r.bone("smoke", "root", 0, 0.2)
    debris = [r.bone("debris%d" % i, "root") for i in range(4)]
    r.slot("smoke", "smoke", {"smoke": [r.ellipse("smoke", x, y, d, d, fill="#5a5560aa", outline=False)
                                        for x, y, d in ((-0.3, 0.1, 0.6), (0.25, 0.2, 0.7), (0.0, 0.4, 0.6))]})
    r.slot("fire", "fire", {"fire": r.poly("fire", star(9, 0.75, 0.42), fill="#ff6a2add")})
    r.slot("core", "core", {"core": [r.poly("core", star(7, 0.5, 0.3, rot=12), fill="#ffd25a", outline=False),
                                     r.ellipse("core", 0, 0, 0.4, 0.4, fill="#fff6c0", outline=False)]})
    for i, d in enumerate(debris):
        r.slot(d, d, {d: r.poly(d, [(-0.05, -0.04), (0.06, -0.05), (0.04, 0.06)], fill="#3a2a22")})
    k0 = {"fire@s": (0.2, 0.2), "core@s": (0.2, 0.2), "smoke@s": (0.3, 0.3)}
    k1 = {"fire@s": (1.2, 1.2), "core@s": (1.0, 1.0), "smoke@s": (1.0, 1.0), "fire": 20}
    k2 = {"fire@s": (1.4, 1.4), "core@s": (0.3, 0.3), "smoke@s": (1.5, 1.5), "smoke@t": (0, 0.5), "fire": 35}
    for i, d in enumerate(debris):
        a = math.radians(30 + i * 40)
        k1[d + "@t"] = (math.cos(a) * 0.6, math.sin(a) * 0.6)
        k2[d + "@t"] = (math.cos(a) * 1.0, math.sin(a) * 0.7 - 0.3)
        k2[d] = 180 * (1 if i % 2 else -1)
    slots = {"fire": fade(0.12, 0.4), "core": fade(0.06, 0.3), "smoke": fade(0.2, 0.55)}
    slots.update({d: fade(0.3, 0.55) for d in debris})
    r.save("fx_explosion", {"explode": posed([(0, k0, "quadOut"), (0.12, k1, "quadOut"), (0.55, k2)], {},
                                             slots=slots)})


def hit_spark():
    # drawn large: the hit-spark component shows it at 0.15–0.3 scale
    r = fx()
    r.bone("rays", "root")
    r.bone("core", "root")
    r.slot("rays", "rays", {"rays": r.poly("rays", star(6, 1.6, 0.35, rot=15), fill="#fff3a0", outline=0.06)})
    r.slot("core", "core", {"core": r.ellipse("core", 0, 0, 1.0, 1.0, fill="#ffffff", outline=False)})
    keys = [(0, {"rays@s": (0.5, 0.5), "core@s": (0.6, 0.6), "rays": 0}, "quadOut"),
            (0.08, {"rays@s": (1.2, 1.2), "core@s": (1.0, 1.0), "rays": 20}),
            (0.25, {"rays@s": (1.0, 1.0), "core@s": (0.2, 0.2), "rays": 35})]
    r.save("fx_hit_spark", {"spark": posed(keys, {}, slots={"rays": fade(0.08, 0.25), "core": fade(0.04, 0.2)})})


def ice():
    r = fx()
    crystals = [(-0.35, 0.75, 12), (0.0, 1.25, -4), (0.32, 0.9, -14), (-0.12, 0.6, 24), (0.18, 0.55, -30)]
    for i, (x, h, rot) in enumerate(crystals):
        b = r.bone("crystal%d" % i, "root", x * 0.6, 0, 90 + rot)
        r.slot(b, b, {b: [
            r.local_poly(b, [(0, -0.16), (h * 0.8, -0.13), (h, 0.0), (h * 0.8, 0.13), (0, 0.16)],
                   gradient={"colors": ["#4fa8e0dd", "#e6faffee"]}, outline=0.02),
            r.local_poly(b, [(0.05, 0.04), (h * 0.75, 0.02), (h * 0.6, -0.04)], fill="#ffffffaa", outline=False),
        ]})
    r.bone("frost", "root")
    r.slot("frost", "frost", {"frost": r.ellipse("frost", 0, 0.05, 1.4, 0.3, fill="#bfeaff88", outline=False)})
    names = ["crystal%d" % i for i in range(len(crystals))]

    def freeze_keys(t0=0.0):
        k0 = {n + "@s": (0.2, 0.0) for n in names}
        k0["frost@s"] = (0.2, 0.2)
        k1 = {n + "@s": (1.1, 1.1) for n in names}
        k1["frost@s"] = (1.1, 1.1)
        k2 = {n + "@s": (1.0, 1.0) for n in names}
        k2["frost@s"] = (1.0, 1.0)
        return [(t0, k0, "backOut"), (t0 + 0.2, k1), (t0 + 0.5, k2)]

    def break_keys(t0=0.0):
        k0 = {n + "@s": (1.0, 1.0) for n in names}
        k0.update({n + "@t": (0, 0) for n in names})
        k0.update({n: 0 for n in names})
        k1 = {}
        for i, n in enumerate(names):
            side = -1 if crystals[i][0] < 0 else 1
            k1[n + "@t"] = (side * (0.5 + 0.2 * i), 0.5 - 0.1 * i)
            k1[n] = side * -90
            k1[n + "@s"] = (0.6, 0.5)
        k1["frost@s"] = (1.5, 0.8)
        return [(t0, k0, "quadOut"), (t0 + 0.2, {k: v for k, v in k1.items()}), (t0 + 0.4, k1)]

    def break_fade(t0):
        s = {n: {"color": [(0, WHITE), (t0, WHITE), (t0 + 0.4, CLEAR)]} for n in names}
        s["frost"] = {"color": [(0, WHITE), (t0, WHITE), (t0 + 0.4, CLEAR)]}
        return s

    both = freeze_keys() + [(t + 0.5, ch, *c) for t, ch, *c in break_keys()[1:]]
    r.save("fx_ice", {"freeze": posed(freeze_keys(), {}),
                      "break": posed(break_keys(), {}, slots=break_fade(0.0)),
                      "freezeBreak": posed(both, {}, slots=break_fade(0.5))})


def main():
    tempest_blade()
    tempest_catch()
    tempest_storm()
    tempest_strike()
    tempest_cloud()
    tempest_lightning()
    titan_shockwave()
    titan_aura()
    archer_arrows()
    archer_area()
    blaster_shot()
    blaster_flame()
    blaster_beam()
    blaster_missile()
    blaster_blast()
    vanguard_smoke()
    vanguard_shield()
    vanguard_spear()
    vanguard_strike()
    explosion()
    hit_spark()
    ice()


if __name__ == "__main__":
    main()
