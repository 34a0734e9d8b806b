#!/usr/bin/env python3
"""Writes assets/skeletons/training_dummy.json, the sandbox's straw dummy.

A straw sack on a wooden post with a crossbar for arms, a painted target on
its chest and a burlap head, standing on a wooden foot. It does not fight;
its animations show what a hit did to it:

    idle   a slow sway
    hit    a wobble away from the blow
    fall   tipping over (knocked down, or beaten)
    down   lying still
    rise   standing up again, with a little overshoot

Run from anywhere:  python3 tools/skeletons/make_dummy.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "skeletons", "training_dummy.json")

OUTLINE = {"width": 0.025, "color": "#231a14"}
STRAW = ("#c99a45", "#e8c46a")
WOOD = ("#6b4226", "#8d5a34")
BURLAP = ("#b88c5a", "#d6b080")
ROPE = "#7a5230"
TARGET_RED = "#d23a2e"
TARGET_WHITE = "#f4ead6"

# name, parent, x, y (the dummy is symmetric; bones are unrotated)
BONES = [
    ("root", None, 0, 0),
    ("post", "root", 0, 0.12),
    ("body", "post", 0, 0.95),
    ("head", "body", 0, 0.62),
    ("bar", "body", 0, 0.22),
]


def shape(kind, **kw):
    d = {"type": kind}
    d.update(kw)
    d.setdefault("outline", OUTLINE)
    return d


def grad(colors):
    return {"colors": list(colors)}


SLOTS = [
    # slot, bone, attachment
    ("foot", "root", shape("rect", y=0.06, width=0.9, height=0.14, radius=0.04, gradient=grad(WOOD))),
    ("pole", "post", shape("rect", y=0.55, width=0.16, height=1.1, radius=0.03, gradient=grad(WOOD))),
    ("crossbar", "bar", shape("capsule", width=1.35, height=0.13, gradient=grad(WOOD))),
    ("strawL", "bar", shape("ellipse", x=-0.68, width=0.2, height=0.26, gradient=grad(STRAW))),
    ("strawR", "bar", shape("ellipse", x=0.68, width=0.2, height=0.26, gradient=grad(STRAW))),
    ("sack", "body", shape("ellipse", width=0.82, height=1.05, gradient=grad(STRAW))),
    ("ropeTop", "body", shape("rect", y=0.36, width=0.62, height=0.06, fill=ROPE, outline=None)),
    ("ropeBottom", "body", shape("rect", y=-0.38, width=0.6, height=0.06, fill=ROPE, outline=None)),
    ("ring1", "body", shape("ellipse", y=-0.02, width=0.5, height=0.5, fill=TARGET_RED)),
    ("ring2", "body", shape("ellipse", y=-0.02, width=0.33, height=0.33, fill=TARGET_WHITE, outline=None)),
    ("ring3", "body", shape("ellipse", y=-0.02, width=0.16, height=0.16, fill=TARGET_RED, outline=None)),
    ("head", "head", shape("ellipse", width=0.5, height=0.48, gradient=grad(BURLAP))),
    ("tie", "head", shape("rect", y=-0.22, width=0.22, height=0.07, fill=ROPE, outline=None)),
    ("eyeL", "head", shape("rect", x=-0.1, y=0.04, width=0.09, height=0.035, rotation=45, fill="#231a14", outline=None)),
    ("eyeL2", "head", shape("rect", x=-0.1, y=0.04, width=0.09, height=0.035, rotation=-45, fill="#231a14", outline=None)),
    ("eyeR", "head", shape("rect", x=0.1, y=0.04, width=0.09, height=0.035, rotation=45, fill="#231a14", outline=None)),
    ("eyeR2", "head", shape("rect", x=0.1, y=0.04, width=0.09, height=0.035, rotation=-45, fill="#231a14", outline=None)),
]


def rot(keys, curve="sineInOut"):
    return {"rotate": [{"time": t, "angle": a, "curve": curve} for t, a in keys]}


# The dummy faces -x like the enemies; a blow from the front tips it
# towards +x, which is a clockwise (negative) turn of the post.
ANIMATIONS = {
    "idle": {"bones": {"post": rot([(0, 0), (0.8, -1.5), (1.6, 0)]),
                       "head": rot([(0, 0), (0.8, 3), (1.6, 0)])}},
    "hit": {"bones": {"post": rot([(0, 0), (0.08, -11), (0.22, 5), (0.34, -2), (0.45, 0)]),
                      "head": rot([(0, 0), (0.1, -8), (0.25, 6), (0.45, 0)]),
                      "bar": rot([(0, 0), (0.1, 6), (0.25, -4), (0.45, 0)])}},
    "fall": {"bones": {"post": rot([(0, 0), (0.12, 8), (0.45, -84), (0.52, -80), (0.6, -84)], curve="quadIn"),
                       "head": rot([(0, 0), (0.45, -10), (0.6, 0)])}},
    "down": {"bones": {"post": rot([(0, -84), (1, -84)]), "head": rot([(0, 0), (0.5, 4), (1, 0)])}},
    "rise": {"bones": {"post": rot([(0, -84), (0.45, 6), (0.6, -2), (0.7, 0)]),
                       "head": rot([(0, 0), (0.45, 8), (0.7, 0)])}},
}


def main():
    data = {
        "bones": [dict({"name": n, "x": x, "y": y}, **({"parent": p} if p else {})) for n, p, x, y in BONES],
        "slots": [{"name": s, "bone": b, "attachment": s} for s, b, _ in SLOTS],
        "skins": {"default": {s: {s: {k: v for k, v in a.items() if v is not None}} for s, _, a in SLOTS}},
        "animations": ANIMATIONS,
    }
    with open(OUT, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
