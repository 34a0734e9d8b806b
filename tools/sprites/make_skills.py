#!/usr/bin/env python3
"""Writes assets/ui/skills.json: each hero's attack button and four skill icons.

A skill icon is a round medallion (it sits inside the HUD's skill ring and
on the upgrade screens) whose picture shows what the skill does: Tempest's
thrown wind blade, cyclone, thunder slam and storm; Titan's ground pound,
shoulder charge, leaping crash and war cry; Archer's piercing arrow, blast
arrow, volley and arrow of light; Blaster's shock blast, twin beams, homing
missile and overcharged shell; Vanguard's smoke dash, shield throw, spear
hurl and holy banner. The attack button is a big round button with the
hero's weapon on it.

    python3 tools/sprites/make_skills.py
"""
import math
import os

import spritekit as sk
from spritekit import capsule, ellipse, poly, rrect, star

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui", "skills.json")

DISC = {
    "Tempest": ("#0B2F4A", "#2E9FC0"),
    "Titan": ("#3A0F0A", "#C24A2A"),
    "Archer": ("#10301A", "#4E9A4F"),
    "Blaster": ("#2A1810", "#D86A2A"),
    "Vanguard": ("#0F1A4A", "#3F6AD6"),
}
BUTTON = {
    "Tempest": ("#0D5A6E", "#5FD6E8", "#06303C"),
    "Titan": ("#8A1E12", "#F06A3A", "#3E0C06"),
    "Archer": ("#1E6A26", "#7CD46A", "#0B3010"),
    "Blaster": ("#A34F00", "#FFB35A", "#4A2200"),
    "Vanguard": ("#1C3690", "#6E9CFF", "#0A1646"),
}

YELLOW = ("#F59F00", "#FFF3A0")
WHITE_HOT = ("#BFF6FF", "#FFFFFF")
FIRE = ("#D9480F", "#FFD43B")
STEEL = ("#7E8A99", "#F4F8FC")
WOOD = ("#5A3A22", "#A8743F")
GOLD = ("#B8861F", "#F6D36A")


def xform(shapes, deg=0.0, s=1.0, dx=0.0, dy=0.0):
    """Turns, scales and moves shapes drawn around the origin (as polygons)."""
    out = []
    for d in shapes:
        pts = sk.rot_pts([(x * s, y * s) for x, y in sk.shape_points(d, 28)], deg)
        e = {k: v for k, v in d.items() if k in ("fill", "gradient", "outline", "outlineColor")}
        out.append(dict({"type": "polygon", "points": [[round(x + dx, 2), round(y + dy, 2)] for x, y in pts]}, **e))
    return out


def crescent(cx, cy, r, thick, a0, a1, n=20, **style):
    """A blade-like crescent with pointed tips."""
    outer, inner = [], []
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + (a1 - a0) * t)
        w = thick * math.sin(math.pi * t) ** 0.8
        outer.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        inner.append((cx + (r - w) * math.cos(a), cy + (r - w) * math.sin(a)))
    return poly(outer + inner[::-1][1:-1], **style)


def bolt(x, y, h, rot=0, **style):
    """A lightning bolt `h` tall centred on (x, y)."""
    shape = [(-0.05, 0.5), (0.3, 0.5), (0.08, 0.12), (0.3, 0.12), (-0.18, -0.5), (-0.02, -0.06), (-0.24, -0.06)]
    return poly(sk.rot_pts([(x + px * h, y + py * h) for px, py in shape], rot, x, y), **style)


def burst(x, y, r, corners=10, inner=0.55, colors=FIRE, ol=4, rot=0):
    return [star(x, y, r, r * inner, corners, fill=colors[0], grad=colors[1], ol=ol, rot=rot),
            star(x, y, r * 0.62, r * 0.62 * inner, corners, fill="#FFF3BF", grad="#FFFFFF", rot=rot + 180 / corners)]


def speed_lines(lines, color="#FFFFFFB0"):
    return [capsule(x, y, w, h, fill=color, rot=r) for x, y, w, h, r in lines]


def stun_stars(cx, cy, r=44, count=3, size=13):
    out = [poly(sk.band_pts(cx, cy, r + 3, r - 3, 200, 340, 16), fill="#FFFFFF80")]
    for i in range(count):
        a = math.radians(200 + 140 * (i + 0.5) / count)
        out.append(star(cx + r * math.cos(a), cy + r * 0.45 * math.sin(a) + 6, size, size * 0.45, 5,
                        fill=YELLOW[0], grad=YELLOW[1], ol=3))
    return out


def return_arrow(cx, cy, r, a0, a1, color="#FFFFFFD0", width=8):
    """A curved arrow along a circle from a0 to a1 degrees."""
    band = poly(sk.band_pts(cx, cy, r + width / 2, r - width / 2, a0, a1, 18), fill=color)
    a = math.radians(a1)
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    d = 1 if a1 > a0 else -1
    tx, ty = -math.sin(a) * d, math.cos(a) * d  # direction of travel
    nx, ny = math.cos(a), math.sin(a)
    head = poly([(tip[0] + tx * 16, tip[1] + ty * 16), (tip[0] + nx * 13, tip[1] + ny * 13),
                 (tip[0] - nx * 13, tip[1] - ny * 13)], fill=color)
    return [band, head]


def ground(y=-52, color=("#3A2A20", "#7A5A40")):
    return [poly([(-110, -110), (110, -110), (110, y), (-110, y)], fill=color[0], grad=color[1], ol=4)]


def cracks(x, y, spread=1.0, color="#1A120C"):
    out = []
    for pts in ([(0, 0), (-22, -8), (-40, -4), (-62, -14)], [(0, 0), (18, -12), (40, -8), (58, -20)],
                [(0, 0), (-6, -22), (4, -40)]):
        left = [(x + px * spread, y + py) for px, py in pts]
        right = [(x + px * spread + 2.5, y + py - 3) for px, py in pts][::-1]
        out.append(poly(left + right, fill=color))
    return out


def rocks(specs, colors=("#6B5B4B", "#B8A38A")):
    return [poly(sk.rot_pts([(x - s, y - s * 0.7), (x + s * 0.9, y - s), (x + s, y + s * 0.6), (x - s * 0.3, y + s)],
                            r, x, y), fill=colors[0], grad=colors[1], ol=3) for x, y, s, r in specs]


# ---- weapons, drawn pointing right around the origin --------------------------

def wind_blade(glow=True):
    s = [crescent(-30, 0, 64, 26, -70, 70, fill="#3F9AD0", grad="#F2FCFF", ol=4)]
    if glow:
        s.append(crescent(-30, 0, 58, 9, -55, 55, fill="#AEF3FF"))
    s += [rrect(-6, 0, 12, 34, 4, fill="#2B3550", ol=3), rrect(2, 0, 8, 46, 3, fill="#F2D36B", ol=2)]
    return s


def hammer():
    return [rrect(-10, 0, 120, 14, 6, fill=WOOD[0], grad=WOOD[1], ol=3),
            rrect(-66, 0, 16, 18, 4, fill="#D9C7A0", ol=2),
            rrect(50, 0, 44, 70, 8, fill="#4F5763", grad="#C9D3DE", ol=4),
            rrect(50, 22, 48, 9, 4, fill=GOLD[0], grad=GOLD[1], ol=2),
            rrect(50, -22, 48, 9, 4, fill=GOLD[0], grad=GOLD[1], ol=2)]


def arrow(length=120, head=22, fire=False, light=False):
    h = length / 2
    shaft = "#FFF3BF" if light else "#C9A46A"
    tip = ("#F59F00", "#FFFFFF") if light else (FIRE if fire else ("#8C98A6", "#EEF3F8"))
    s = [rrect(0, 0, length, 7, 3, fill=shaft, ol=2)]
    s.append(poly([(h - 4, 11), (h + head, 0), (h - 4, -11), (h + 2, 0)], fill=tip[0], grad=tip[1], ol=3))
    fl = "#FFE680" if light else "#D8413A"
    s.append(poly([(-h + 22, 2), (-h - 2, 14), (-h + 4, 2)], fill=fl, ol=2))
    s.append(poly([(-h + 22, -2), (-h - 2, -14), (-h + 4, -2)], fill=fl, ol=2))
    return s


def bow():
    return [crescent(30, 0, 70, 18, 120, 240, fill="#6B3F1F", grad="#C08443", ol=4),
            rrect(-34, 0, 12, 26, 4, fill="#5A3A20", ol=2),
            poly([(-5, 61), (-3, 61), (-3, -61), (-5, -61)], fill="#F4ECD2")]


def blaster_gun():
    return [rrect(-4, 0, 96, 34, 10, fill="#32363F", grad="#6B7280", ol=4),
            rrect(56, 8, 40, 12, 4, fill="#2A2E36", grad="#5A6070", ol=3),
            rrect(56, -8, 40, 12, 4, fill="#2A2E36", grad="#5A6070", ol=3),
            rrect(-6, 4, 60, 8, 4, fill="#6FF5FF"),
            rrect(-4, 20, 60, 10, 4, fill="#C2521C", grad="#FF8A3D", ol=3),
            poly([(-40, -14), (-20, -14), (-30, -50), (-48, -46)], fill="#262B36", grad="#414A5C", ol=3)]


def spear(length=170):
    h = length / 2
    return [rrect(-10, 0, length - 40, 9, 4, fill=WOOD[0], grad=WOOD[1], ol=3),
            poly([(h - 56, 0), (h - 30, 13), (h + 6, 0), (h - 30, -13)], fill=STEEL[0], grad=STEEL[1], ol=4),
            rrect(h - 58, 0, 8, 22, 3, fill=GOLD[0], grad=GOLD[1], ol=2),
            poly([(h - 62, 0), (h - 80, 12), (h - 74, 0), (h - 80, -12)], fill="#D8322A", ol=2)]


def round_shield(r=44):
    return [ellipse(0, 0, r, fill=GOLD[0], grad=GOLD[1], ol=4),
            ellipse(0, 0, r - 8, fill="#1F3A8A", grad="#4A78E0"),
            poly([(0, r - 14), (r * 0.28, 0), (0, -r + 14), (-r * 0.28, 0)], fill=GOLD[0], grad=GOLD[1], ol=2),
            ellipse(0, 0, r * 0.22, fill=GOLD[0], grad="#FFF3BF", ol=3)]


# ---- skill pictures (each around the disc's centre) ------------------------

def tempest1():
    s = speed_lines([(-52, 30, 58, 7, -18), (-58, 0, 64, 7, -10), (-50, -30, 50, 7, -2)], "#AEF3FFA0")
    s += xform(wind_blade(), -20, 0.9, 22, 2)
    s += return_arrow(0, -4, 72, 200, 320, "#FFFFFFC0", 7)
    return s


def tempest2():
    s = []
    layers = ((56, 64, 16), (30, 52, 13), (6, 40, 11), (-16, 30, 9), (-36, 20, 7), (-52, 11, 5))
    for i, (y, rx, ry) in enumerate(layers):
        s.append(ellipse(6 - i * 4, y, rx, ry, fill="#5FC8E8", grad="#E8FBFF", ol=3))
        s.append(ellipse(6 - i * 4 - rx * 0.3, y + ry * 0.3, rx * 0.45, ry * 0.35, fill="#FFFFFFB0"))
    s += speed_lines([(-60, 44, 30, 6, 12), (66, 20, 30, 6, -12), (-54, -4, 24, 6, 10), (54, -30, 22, 6, -8)],
                     "#FFFFFFC0")
    s += [ellipse(-44, 68, 6, fill="#AEF3FF"), ellipse(60, 60, 5, fill="#AEF3FF"), ellipse(48, -50, 4, fill="#FFFFFF")]
    return s


def tempest3():
    s = ground(-40)
    s += cracks(0, -40, 1.1, "#1A120C")
    s += [bolt(-50, 22, 70, 14, fill=YELLOW[0], grad=YELLOW[1], ol=3),
          bolt(50, 22, 70, -14, fill=YELLOW[0], grad=YELLOW[1], ol=3)]
    s += burst(0, -40, 40, 12, 0.5, ("#38B6E8", "#FFFFFF"), 3)
    s += xform(wind_blade(False), -120, 0.8, 14, 20)
    return s


def tempest4():
    s = [ellipse(-36, 58, 34, 24, fill="#3A4660", grad="#8A9AB8", ol=4),
         ellipse(30, 62, 40, 28, fill="#3A4660", grad="#8A9AB8", ol=4),
         ellipse(-2, 70, 34, 26, fill="#4A5878", grad="#A8B8D4", ol=4)]
    s += burst(0, -58, 30, 10, 0.5, ("#F59F00", "#FFFFFF"), 3)
    s.append(bolt(0, 2, 120, 0, fill="#FFE066", grad="#FFFFFF", ol=4))
    s += [bolt(-54, 18, 50, -10, fill="#AEF3FF", ol=2), bolt(56, 18, 50, 10, fill="#AEF3FF", ol=2)]
    return s


def titan1():
    s = ground(-38)
    s += cracks(0, -38, 1.3)
    s += rocks([(-50, 2, 10, 20), (46, 8, 8, -30), (-22, 22, 7, 10), (30, 30, 6, 40)])
    s += xform(hammer(), -90, 0.78, 0, 14)
    s += stun_stars(0, 58, 52, 3, 11)
    return s


def titan2():
    s = speed_lines([(-62, 36, 50, 8, 0), (-70, 6, 60, 8, 0), (-62, -24, 50, 8, 0), (-54, -50, 34, 8, 0)],
                    "#FFD8A8C0")
    # the shoulder leads the charge: red arm under a bronze pauldron
    s.append(capsule(-4, -30, 96, 40, fill="#7A2C1C", grad="#B9492C", ol=4, rot=-8))
    s.append(poly(sk.rot_pts(sk.arc_pts(4, -12, 56, 0, 180, 18, ry=48), -14, 4, -12), fill="#9A6A22",
                  grad="#F3C566", ol=4))
    s.append(poly(sk.rot_pts(sk.band_pts(4, -12, 56, 46, 0, 180, 18), -14, 4, -12), fill="#F3C566", ol=2))
    s.append(ellipse(-8, 18, 24, 9, fill="#FFFFFF60", rot=-14))
    for x, y in ((-28, 4), (4, 26), (36, 14)):
        s.append(ellipse(x, y, 5, fill="#5E3E12"))
    s += burst(66, -20, 24, 8, 0.5, FIRE, 3)
    return s


def titan3():
    s = ground(-46)
    s.append(poly(sk.band_pts(0, -46, 78, 66, 0, 180, 20), fill="#FFD8A8C0"))
    s.append(poly(sk.band_pts(0, -46, 56, 48, 0, 180, 16), fill="#FFFFFFC0"))
    s += xform(hammer(), -90, 0.72, 0, 10)
    s += [poly([(-60, 80), (-48, 80), (-48, 30), (-40, 30), (-54, 14), (-68, 30), (-60, 30)], fill="#FFFFFFC0"),
          poly([(48, 80), (60, 80), (60, 30), (68, 30), (54, 14), (40, 30), (48, 30)], fill="#FFFFFFC0")]
    s += rocks([(-70, -30, 8, 10), (72, -26, 9, -20)])
    return s


def titan4():
    s = [ellipse(0, 0, 82, fill="#FF6B2A50"), ellipse(0, 0, 66, fill="#FF8A3A60"),
         sk.ring(0, 0, 80, 6, fill="#FFD8A8"), sk.ring(0, 0, 60, 5, fill="#FFE8C8")]
    s += xform(hammer(), 80, 0.8, 0, 2)
    for x in (-44, 44):
        s += [poly([(x - 14, 30), (x, 46), (x + 14, 30), (x + 8, 30), (x, 38), (x - 8, 30)], fill="#FFF3BF", ol=2),
              poly([(x - 14, 10), (x, 26), (x + 14, 10), (x + 8, 10), (x, 18), (x - 8, 10)], fill="#FFF3BF", ol=2)]
    return s


def archer1():
    s = speed_lines([(-40, 34, 60, 6, 30), (-10, -16, 70, 6, 30), (-50, -2, 40, 5, 30)], "#FFFFFFA0")
    s += xform(arrow(150, 26), 30, 1.0, 6, 4)
    s.append(poly(sk.band_pts(52, 32, 14, 8, 0, 360, 24)[:50], fill="#FFFFFF90"))
    return s


def archer2():
    s = ground(-50, ("#3A2A20", "#6A4A30"))
    for x, h in ((-36, 34), (-10, 48), (16, 40), (40, 28)):
        s.append(poly([(x - 16, -54), (x - 8, -54 + h * 0.6), (x - 2, -54 + h * 0.4), (x + 4, -54 + h),
                       (x + 16, -54)], fill="#E8590C", grad="#FFD43B", ol=3))
    s += xform(arrow(120, 24, fire=True), -40, 0.85, 8, 22)
    s += burst(36, -12, 18, 8, 0.5, FIRE, 3)
    return s


def archer3():
    s = []
    for deg, dx, dy in ((40, -6, 26), (20, 0, 0), (0, 2, -28)):
        s += xform(arrow(130, 22), deg, 0.86, dx, dy)
    s += speed_lines([(-66, 40, 24, 5, 40), (-70, 6, 26, 5, 20), (-68, -30, 26, 5, 0)], "#FFFFFF90")
    return s


def archer4():
    s = [star(0, 0, 88, 24, 12, fill="#FFE06660"), star(0, 0, 70, 30, 8, fill="#FFF3BF80", rot=22)]
    s += xform(arrow(150, 34, light=True), 30, 1.08, -2, 0)
    s += [star(-50, 40, 10, 4, 4, fill="#FFFFFF"), star(48, -46, 12, 4, 4, fill="#FFFFFF"),
          star(56, 30, 7, 3, 4, fill="#FFFFFF")]
    return s


def blaster1():
    s = xform(blaster_gun(), 0, 0.66, -40, -8)
    s += [sk.ring(42, -6, 42, 6, fill="#FFFFFF90"), sk.ring(42, -6, 28, 5, fill="#BFF6FFC0")]
    s += burst(44, -6, 30, 10, 0.5, ("#F59F00", "#FFFFFF"), 3)
    s += stun_stars(40, 50, 26, 2, 10)
    return s


def blaster2():
    s = [poly(sk.band_pts(0, -60, 120, 112, 40, 140, 14), fill="#FFFFFF40")]
    for side in (-1, 1):
        s.append(poly([(side * 8, -52), (side * 80, 52), (side * 58, 64), (side * -4, -46)], fill="#1F8FB8",
                      grad="#8FF0FF", ol=3))
        s.append(poly([(side * 6, -50), (side * 70, 56), (side * 64, 59), (side * 0, -46)], fill="#FFFFFF"))
    s += [rrect(0, -58, 56, 24, 8, fill="#32363F", grad="#6B7280", ol=4), ellipse(0, -54, 8, fill="#6FF5FF")]
    s += [star(-72, 60, 11, 4, 4, fill="#FFFFFF"), star(72, 60, 11, 4, 4, fill="#FFFFFF")]
    return s


def missile():
    return [capsule(0, 0, 70, 22, fill="#B9C0CA", grad="#F4F7FB", ol=3),
            poly([(28, 11), (48, 0), (28, -11)], fill="#C2521C", grad="#FF8A3D", ol=3),
            poly([(-24, 10), (-40, 22), (-34, 4)], fill="#C2521C", ol=2),
            poly([(-24, -10), (-40, -22), (-34, -4)], fill="#C2521C", ol=2),
            poly([(-35, 6), (-56, 0), (-35, -6)], fill="#FFD43B", grad="#FFFFFF")]


def blaster3():
    s = [sk.ring(44, 36, 26, 5, fill="#FF5A4A"), capsule(44, 36, 60, 4, fill="#FF5A4A"),
         capsule(44, 36, 4, 60, fill="#FF5A4A"), ellipse(44, 36, 5, fill="#FF5A4A")]
    for i, (x, y, r) in enumerate(((-66, -56, 10), (-48, -44, 12), (-28, -26, 13), (-14, -6, 12))):
        s.append(ellipse(x, y, r, fill="#C8CCD4", grad="#FFFFFF", ol=2))
    s += xform(missile(), 40, 1.0, 10, 12)
    return s


def blaster4():
    s = burst(0, 0, 80, 14, 0.6, FIRE, 4)
    s += xform([capsule(0, 0, 110, 48, fill="#32363F", grad="#8A92A0", ol=4),
                poly([(40, 24), (72, 0), (40, -24)], fill="#C2521C", grad="#FF8A3D", ol=4),
                rrect(-26, 0, 12, 50, 4, fill="#FFD43B", ol=2), rrect(-6, 0, 8, 50, 3, fill="#6FF5FF")],
               20, 0.9, 0, 0)
    s += stun_stars(0, 54, 40, 3, 11)
    return s


def smoke(x, y, r):
    return [ellipse(x, y, r, fill="#8A8FA0", grad="#E8ECF2", ol=3),
            ellipse(x + r * 0.7, y + r * 0.3, r * 0.7, fill="#8A8FA0", grad="#E8ECF2", ol=3)]


def vanguard1():
    s = []
    s += smoke(-60, -38, 18) + smoke(-40, -54, 14) + smoke(-70, -8, 12)
    s += speed_lines([(-30, 40, 60, 7, 0), (-40, 16, 60, 7, 0), (-20, -8, 50, 7, 0)], "#FFFFFFB0")
    s += xform(spear(170), 0, 0.95, 12, 4)
    s += burst(70, 4, 16, 8, 0.5, ("#F59F00", "#FFFFFF"), 3)
    return s


def vanguard2():
    s = return_arrow(0, 0, 72, 160, 380, "#FFFFFFB0", 8)
    s += speed_lines([(-42, 40, 30, 6, 30), (-52, 12, 30, 6, 10)], "#FFFFFF90")
    s += xform(round_shield(48), 20, 1.0, 6, 0)
    return s


def vanguard3():
    s = [sk.ring(-34, -22, 22, 5, fill="#FFFFFF90"), sk.ring(6, 2, 22, 5, fill="#FFFFFF90")]
    s += speed_lines([(-64, -14, 40, 5, 30), (-58, -44, 34, 5, 30)], "#FFFFFF90")
    s += xform(spear(190), 30, 0.9, 2, 2)
    return s


def vanguard4():
    s = [star(0, 10, 86, 30, 12, fill="#FFE06660"), star(0, 10, 66, 34, 8, fill="#FFF3BF70", rot=22)]
    s.append(rrect(-30, -6, 10, 150, 4, fill=WOOD[0], grad=WOOD[1], ol=3))
    s.append(ellipse(-30, 70, 8, fill=GOLD[0], grad=GOLD[1], ol=3))
    s.append(poly([(-26, 62), (54, 62), (54, -4), (14, 10), (-26, -4)], fill="#1F3A8A", grad="#4A78E0", ol=4))
    s.append(rrect(14, 64, 84, 10, 4, fill=GOLD[0], grad=GOLD[1], ol=3))
    s.append(star(14, 32, 18, 8, 4, fill=GOLD[0], grad="#FFF3BF", ol=3))
    s += [star(-62, 30, 10, 4, 4, fill="#FFFFFF"), star(62, -40, 12, 4, 4, fill="#FFFFFF"),
          star(-54, -48, 8, 3, 4, fill="#FFFFFF")]
    return s


SKILLS = {
    "Tempest": (tempest1, tempest2, tempest3, tempest4),
    "Titan": (titan1, titan2, titan3, titan4),
    "Archer": (archer1, archer2, archer3, archer4),
    "Blaster": (blaster1, blaster2, blaster3, blaster4),
    "Vanguard": (vanguard1, vanguard2, vanguard3, vanguard4),
}

WEAPONS = {
    "Tempest": lambda: xform(wind_blade(), 45, 1.35, -4, -6),
    "Titan": lambda: xform(hammer(), 45, 0.95, -4, -4),
    "Archer": lambda: xform(bow(), 45, 0.95, -8, 6) + xform(arrow(140, 24), 45, 0.9, 4, -4),
    "Blaster": lambda: xform(blaster_gun(), 20, 1.0, -4, 0),
    "Vanguard": lambda: xform(spear(190), 45, 0.9, 0, 0) + xform(round_shield(34), 0, 1.0, -30, -26),
}

CIRCLE = [(88 * math.cos(2 * math.pi * i / 48), 88 * math.sin(2 * math.pi * i / 48)) for i in range(48)]


def skill_icon(hero, k, picture):
    back = DISC[hero]
    shapes = [ellipse(0, 0, 96, fill=back[0], grad=back[1], ol=4)]
    shapes.append(ellipse(0, 0, 88, fill="#00000000", grad="#FFFFFF18"))
    shapes += sk.clip(picture(), CIRCLE)
    shapes.append(poly(sk.band_pts(0, 0, 86, 78, 115, 165, 10), fill="#FFFFFF50"))
    return sk.sprite("skill%s%d" % (hero, k), (200, 200), shapes)


def attack_button(hero):
    face, light, dark = BUTTON[hero]
    shapes = [ellipse(0, -4, 94, fill=dark, ol=5),
              ellipse(0, 4, 90, fill=face, grad=light),
              ellipse(0, 4, 74, fill=sk.alpha(dark, 0.35), grad=sk.alpha(light, 0.2))]
    window = [(74 * math.cos(2 * math.pi * i / 48), 4 + 74 * math.sin(2 * math.pi * i / 48)) for i in range(48)]
    shapes += sk.clip(xform(WEAPONS[hero](), 0, 0.88, 0, 4), window)
    shapes.append(ellipse(-6, 56, 52, 18, fill="#FFFFFF40", rot=8))
    return sk.sprite("btnAtk" + hero, (200, 200), shapes)


def all_sprites():
    out = []
    for hero, pictures in SKILLS.items():
        out.append(attack_button(hero))
        out += [skill_icon(hero, k + 1, p) for k, p in enumerate(pictures)]
    return out


if __name__ == "__main__":
    sk.write(OUT, all_sprites())
    print("wrote", os.path.normpath(OUT))
