#!/usr/bin/env python3
"""Writes assets/ui/items.json: one icon per item kind and the grade tints.

The icons are drawn in light neutral tones with dark outlines, so that the
grade tint (multiplied in by the image colour) colours the whole item while
the shading and outlines stay readable. The tint table sits in the same file
under "gradeTints": the eight grade families each have a hue of their own,
and a higher step of a family is brighter.

    python3 tools/sprites/make_items.py
"""
import os

import spritekit as sk
from spritekit import ellipse, poly, rrect, star

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui", "items.json")

LIGHT = ("#B4BCC8", "#FFFFFF")
MID = ("#8C96A4", "#D8DEE6")
DARK = ("#5C6572", "#98A2B0")
SHINE = "#FFFFFFB0"

GRADE_TINTS = {
    "White1": "#C4CCD6", "White2": "#F2F5F9",
    "Green1": "#4CB458", "Green2": "#7FE08A",
    "Violet1": "#9258E0", "Violet2": "#BB90FF",
    "Red1": "#C0302C", "Red2": "#E24E46", "Red3": "#FF7C72",
    "RedUltra1": "#C81E4C", "RedUltra2": "#EC3A6E", "RedUltra3": "#FF6E98",
    "Ultra1": "#2C86DA", "Ultra2": "#4EAEFF", "Ultra3": "#8CD4FF",
    "Orange1": "#DA7216", "Orange2": "#F49430", "Orange3": "#FFBA5C",
    "OrangeUltra1": "#D8A800", "OrangeUltra2": "#F2C81E", "OrangeUltra3": "#FFE46C",
}


def weapon():
    blade = sk.rot_pts([(-12, -6), (12, -6), (12, 56), (0, 74), (-12, 56)], -45)
    edge = sk.rot_pts([(0, -4), (7, -4), (7, 54), (0, 68)], -45)
    return [
        poly(blade, fill=LIGHT[0], grad=LIGHT[1], ol=4),
        poly(edge, fill=SHINE),
        rrect(-20, -20, 18, 34, 6, fill=DARK[0], grad=DARK[1], ol=3, rot=-45),
        rrect(-4, -4, 64, 16, 7, fill=MID[0], grad=MID[1], ol=3, rot=45),
        ellipse(-38, -38, 12, fill=MID[0], grad=MID[1], ol=3),
        ellipse(-4, -4, 6, fill="#FFFFFF"),
        star(44, 20, 9, 3, 4, fill="#FFFFFF"),
    ]


def ring():
    return [
        sk.ring(0, -10, 42, 16, fill=MID[0], grad=LIGHT[1], ol=4),
        ellipse(-18, 12, 8, 4, fill=SHINE, rot=40),
        rrect(0, 30, 30, 14, 4, fill=DARK[0], grad=DARK[1], ol=3),
        poly([(-18, 34), (-10, 46), (10, 46), (18, 34), (0, 16)], fill=LIGHT[0], grad=LIGHT[1], ol=4),
        poly([(-10, 46), (10, 46), (5, 38), (-5, 38)], fill="#FFFFFF"),
        poly([(-18, 34), (-5, 38), (0, 16)], fill="#FFFFFF70"),
        star(26, 50, 7, 2.5, 4, fill="#FFFFFF"),
    ]


def armor():
    body = [(-30, 40), (-14, 30), (0, 20), (14, 30), (30, 40), (42, 24), (34, 4), (32, -36), (0, -48), (-32, -36),
            (-34, 4), (-42, 24)]
    return [
        poly(body, fill=LIGHT[0], grad=LIGHT[1], ol=4),
        ellipse(-38, 30, 16, 12, fill=MID[0], grad=MID[1], ol=3, rot=20),
        ellipse(38, 30, 16, 12, fill=MID[0], grad=MID[1], ol=3, rot=-20),
        poly([(-2, 18), (2, 18), (2, -44), (-2, -44)], fill=DARK[0]),
        poly([(-30, -20), (30, -20), (30, -26), (-30, -26)], fill=DARK[0]),
        poly([(-26, 16), (-10, 8), (-12, -10), (-26, -4)], fill=SHINE),
        ellipse(0, -12, 7, fill=MID[0], grad="#FFFFFF", ol=2),
    ]


def shield():
    outer = [(-40, 42), (40, 42), (40, 4), (30, -22), (0, -50), (-30, -22), (-40, 4)]
    inner = [(-30, 33), (30, 33), (30, 4), (22, -16), (0, -38), (-22, -16), (-30, 4)]
    return [
        poly(outer, fill=MID[0], grad=MID[1], ol=4),
        poly(inner, fill=LIGHT[0], grad=LIGHT[1], ol=3),
        poly([(-4, 30), (4, 30), (4, -34), (-4, -34)], fill=MID[0]),
        poly([(-28, 10), (28, 10), (28, 2), (-28, 2)], fill=MID[0]),
        star(0, 6, 13, 5, 4, fill=DARK[0], grad="#FFFFFF", ol=2),
        poly([(-26, 30), (-10, 30), (-26, 6)], fill=SHINE),
    ]


def crystal():
    def prism(x, y, w, h, rot):
        pts = [(x - w, y - h * 0.35), (x - w, y + h * 0.35), (x, y + h * 0.6), (x + w, y + h * 0.35),
               (x + w, y - h * 0.35), (x, y - h * 0.6)]
        face = [(x - w, y - h * 0.35), (x - w, y + h * 0.35), (x - w * 0.2, y + h * 0.48), (x - w * 0.2, y - h * 0.48)]
        return [poly(sk.rot_pts(pts, rot, x, y), fill=LIGHT[0], grad=LIGHT[1], ol=4),
                poly(sk.rot_pts(face, rot, x, y), fill=SHINE)]
    return (prism(-24, -10, 12, 56, 24) + prism(26, -12, 12, 50, -22) + prism(0, 4, 16, 86, 0) +
            [rrect(0, -42, 84, 14, 6, fill=DARK[0], grad=DARK[1], ol=3), star(22, 40, 8, 3, 4, fill="#FFFFFF")])


ITEMS = {"itemWeapon": weapon, "itemRing": ring, "itemArmor": armor, "itemShield": shield, "itemCrystal": crystal}


def all_sprites():
    return [sk.sprite(name, (128, 128), draw()) for name, draw in ITEMS.items()]


if __name__ == "__main__":
    sk.write(OUT, all_sprites(), gradeTints=GRADE_TINTS)
    print("wrote", os.path.normpath(OUT))
