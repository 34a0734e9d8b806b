#!/usr/bin/env python3
"""Writes assets/ui/heroes.json: the five heroes' portraits and selection cards.

Every hero has one head-and-shoulders bust, drawn in the colours of its rig
(tools/skeletons/make_<hero>.py), turned a little to the right like the
heroes on the field. The bust is then placed four ways:

    hero<Name>          HUD portrait, a round-cornered tile that fits inside
                        the HUD's ring frame
    hero<Name>Select    selection card, bright frame and warm glow
    hero<Name>UnSelect  the same card dimmed, for the cards off centre
    hero<Name>Big       large unframed bust over a halo (pause, win, game over)

    python3 tools/sprites/make_heroes.py
"""
import os

import spritekit as sk
from spritekit import capsule, ellipse, poly, rrect, star

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui", "heroes.json")
INK = sk.INK
EYE = "#1E2230"
MOUTH = "#7A3328"

# Backdrop colours per hero (bottom, top) and the card's accent.
BACK = {
    "Tempest": ("#0E3F4F", "#49C6D6"),
    "Titan": ("#4A1710", "#E0703A"),
    "Archer": ("#17361B", "#7CC86A"),
    "Blaster": ("#3A2418", "#FF9F4D"),
    "Vanguard": ("#141E52", "#5C8CF0"),
}


def face(skin, brow, eye=EYE, cx=0.0, cy=30.0, look=4.0, mouth=True, brow_tilt=8):
    """Eyes, brows, nose and mouth of a head centred on (cx, cy)."""
    ex = cx + look
    parts = [
        ellipse(cx - 18 + look, cy - 6, 7, 4.5, fill="#F08A7A50"),
        ellipse(cx + 22 + look, cy - 6, 7, 4.5, fill="#F08A7A50"),
        ellipse(ex - 13, cy + 4, 5.2, 6.6, fill=eye),
        ellipse(ex + 13, cy + 4, 5.2, 6.6, fill=eye),
        ellipse(ex - 11.5, cy + 6.5, 1.9, fill="#FFFFFF"),
        ellipse(ex + 14.5, cy + 6.5, 1.9, fill="#FFFFFF"),
        capsule(ex - 14, cy + 15, 16, 4.6, fill=brow, rot=-brow_tilt),
        capsule(ex + 14, cy + 15, 16, 4.6, fill=brow, rot=brow_tilt),
        poly([(ex + 1, cy + 2), (ex + 5, cy - 8), (ex - 1, cy - 9)], fill=sk.mix(skin[0], "#8A4A38", 0.35)),
    ]
    if mouth:
        parts.append(capsule(ex, cy - 20, 14, 3.6, fill=MOUTH))
    return parts


def head(skin, cx=0.0, cy=30.0, rx=37, ry=43):
    return [
        ellipse(cx - rx + 1, cy - 2, 7, 10, fill=skin[0], grad=skin[1], ol=3),
        ellipse(cx + rx - 1, cy - 2, 7, 10, fill=skin[0], grad=skin[1], ol=3),
        ellipse(cx, cy, rx, ry, fill=skin[0], grad=skin[1], ol=4),
    ]


def neck(skin, w=30):
    return [rrect(0, -14, w, 36, 10, fill=sk.mix(skin[0], "#6A3A2A", 0.25), grad=skin[0], ol=3)]


def shoulders(col, top=-34, half=98, ol=4):
    return [poly([(-half - 4, -150), (half + 4, -150), (half, -78), (half - 16, top - 12), (40, top),
                  (-40, top), (-half + 16, top - 12), (-half, -78)], fill=col[0], grad=col[1], ol=ol)]


# ---- the five busts ---------------------------------------------------------

def bust_tempest():
    skin = ("#E6B08A", "#F6D2B0")
    hair = ("#6F8CBC", "#DBE8FB")
    scarf = ("#8FB8D8", "#F4FBFF")
    tunic = ("#17706F", "#3CC0BD")
    blade = ("#5FB8E8", "#F2FCFF")
    s = []
    # the crescent wind blade rides on the back, its edge over the left shoulder
    s.append(poly(sk.band_pts(-20, -40, 118, 96, 100, 160, 14), fill=blade[0], grad=blade[1], ol=4))
    s.append(poly(sk.band_pts(-20, -40, 110, 103, 104, 156, 12), fill="#AEF3FF"))
    # hair swept back in long spikes
    s.append(poly([(-10, 78), (-40, 82), (-86, 74), (-56, 62), (-98, 48), (-60, 40), (-92, 18), (-52, 16),
                   (-70, -6), (-30, 4), (0, 40)], fill=hair[0], grad=hair[1], ol=4))
    s += shoulders(tunic)
    s.append(poly([(-60, -150), (-30, -150), (72, -46), (52, -38)], fill="#F2D36B", ol=3))
    s += neck(skin)
    s += head(skin)
    s += face(skin, "#4A5F86")
    # fringe sweeping back over the forehead
    s.append(poly([(-38, 36), (-42, 58), (-26, 76), (0, 82), (26, 78), (44, 62), (40, 42), (34, 54), (20, 50),
                   (26, 62), (8, 56), (-4, 66), (-10, 52), (-24, 58), (-26, 44)], fill=hair[0], grad=hair[1], ol=4))
    s.append(poly([(-14, 74), (10, 78), (28, 70), (6, 72)], fill="#FFFFFF90"))
    # the long white scarf wrapped at the neck, its tail flying back
    s.append(poly([(-30, -20), (-70, -8), (-112, -20), (-96, -34), (-110, -52), (-66, -42), (-28, -44)],
                  fill=scarf[0], grad=scarf[1], ol=4))
    s.append(capsule(0, -34, 88, 26, fill=scarf[0], grad=scarf[1], ol=4))
    s.append(capsule(-6, -29, 56, 5, fill="#FFFFFFA0"))
    return s


def bust_titan():
    skin = ("#C07F55", "#E0A57A")
    beard = ("#A0461C", "#E07A36")
    tunic = ("#7A2C1C", "#B9492C")
    bronze = ("#9A6A22", "#F3C566")
    iron = ("#4F5763", "#B9C5D2")
    s = []
    # the war hammer's head over the right shoulder, handle behind the back
    s.append(rrect(70, -30, 16, 150, 7, fill="#4A2E1E", grad="#8A5A36", ol=3, rot=-18))
    s.append(rrect(88, 56, 78, 56, 10, fill=iron[0], grad=iron[1], ol=4, rot=-18))
    s.append(rrect(88, 56, 82, 12, 5, fill=bronze[0], grad=bronze[1], ol=2, rot=-18))
    s += shoulders(tunic, top=-26, half=104)
    s.append(poly([(-70, -150), (-40, -150), (80, -36), (58, -28)], fill="#3D2A1C", ol=3))
    s.append(ellipse(28, -92, 9, fill=bronze[0], grad=bronze[1], ol=3))
    s += neck(skin, w=40)
    s += head(skin, cy=36, rx=34, ry=40)
    s += face(skin, "#5A2410", cy=38, brow_tilt=10, mouth=False)
    # short crop and a cloth headband above the brows
    s.append(poly(sk.arc_pts(0, 36, 35, 34, 146, 12, ry=41), fill=beard[0], grad=beard[1], ol=4))
    s.append(capsule(0, 62, 66, 11, fill="#D9C7A0", grad="#F4EBD2", ol=3))
    # big beard from ear to ear
    s.append(poly([(-34, 34), (-32, 10), (-22, -12), (-8, -26), (8, -26), (24, -12), (34, 10), (36, 34),
                   (28, 24), (18, 18), (6, 22), (-6, 18), (-18, 20), (-28, 26)],
                  fill=beard[0], grad=beard[1], ol=4))
    s.append(ellipse(-6, 20, 14, 6, fill=beard[1], ol=2, rot=12))
    s.append(ellipse(18, 20, 14, 6, fill=beard[1], ol=2, rot=-12))
    s.append(capsule(6, 10, 12, 4, fill=MOUTH))
    # bronze pauldron on the near shoulder
    s.append(ellipse(-74, -46, 44, 30, fill=bronze[0], grad=bronze[1], ol=4, rot=14))
    s.append(ellipse(-80, -36, 26, 10, fill="#FFFFFF60", rot=14))
    for x, y in ((-104, -50), (-72, -68), (-44, -54)):
        s.append(ellipse(x, y, 4, fill="#5E3E12"))
    return s


def bust_archer():
    skin = ("#E2A982", "#F4CFAE")
    hood = ("#24512A", "#3F8A45")
    tunic = ("#2C5F31", "#4E9A4F")
    hair = ("#B5652A", "#E0913F")
    leather = ("#5A3A20", "#8A5A30")
    s = []
    # quiver over the right shoulder with red fletching
    for i, x in enumerate((62, 76, 90)):
        s.append(rrect(x + 6, 60 + i * 4, 5, 56, 2, fill="#C9A46A", rot=-24))
        s.append(poly(sk.rot_pts([(x - 6, 84 + i * 4), (x + 6, 84 + i * 4), (x + 4, 104 + i * 4),
                                  (x, 98 + i * 4), (x - 4, 104 + i * 4)], -24, x, 90), fill="#D8413A", ol=2))
    s.append(rrect(70, 0, 40, 120, 12, fill=leather[0], grad=leather[1], ol=4, rot=-24))
    s.append(rrect(90, 44, 44, 12, 5, fill="#E8C35A", ol=2, rot=-24))
    # the hood's back and its point
    s.append(poly([(-40, 70), (-70, 88), (-60, 58)], fill=hood[0], grad=hood[1], ol=4))
    s.append(ellipse(-2, 34, 52, 56, fill=hood[0], grad=hood[1], ol=4))
    s += shoulders(tunic, top=-30)
    # short cape falling from the hood over the shoulders
    s.append(poly([(-98, -78), (-84, -40), (-40, -24), (40, -24), (84, -40), (98, -78), (40, -70), (0, -50),
                   (-40, -70)], fill=hood[0], grad=hood[1], ol=4))
    s.append(poly([(-56, -150), (-28, -150), (60, -52), (40, -44)], fill=leather[0], grad=leather[1], ol=3))
    s.append(rrect(4, -96, 18, 14, 3, fill="#E8C35A", ol=2, rot=40))
    s += neck(skin)
    s += head(skin, rx=35, ry=41)
    s += face(skin, "#7A4018", eye="#24402A")
    s.append(poly([(-30, 40), (-24, 58), (0, 62), (22, 56), (34, 44), (22, 48), (18, 40), (8, 50), (-6, 42),
                   (-14, 50)], fill=hair[0], grad=hair[1], ol=3))
    # the hood's rim framing the face
    s.append(poly(sk.band_pts(-2, 30, 50, 38, 6, 176, 16), fill=hood[0], grad=hood[1], ol=4))
    s.append(poly(sk.band_pts(-2, 30, 46, 42, 30, 150, 12), fill="#FFFFFF30"))
    return s


def bust_blaster():
    skin = ("#D9A07A", "#F0C6A2")
    armor = ("#B9C0CA", "#F4F7FB")
    accent = ("#C2521C", "#FF8A3D")
    suit = ("#262B36", "#414A5C")
    visor = ("#1F8FB8", "#8FF0FF")
    s = []
    # missile pods on the back, peeking over both shoulders
    for x in (-64, 64):
        s.append(rrect(x, 4, 34, 70, 12, fill="#8A2A18", grad="#E0552C", ol=4))
        s.append(ellipse(x, 38, 12, 8, fill="#2A2F3A", ol=2))
    s += shoulders(suit, top=-34)
    # chest plate and shoulder pads
    s.append(poly([(-56, -150), (56, -150), (62, -60), (34, -38), (-34, -38), (-62, -60)],
                  fill=armor[0], grad=armor[1], ol=4))
    s.append(poly([(-10, -150), (10, -150), (14, -50), (-14, -50)], fill=accent[0], grad=accent[1]))
    s.append(ellipse(0, -84, 12, fill="#2A2F3A", ol=3))
    s.append(ellipse(0, -84, 7, fill="#6FF5FF"))
    for x in (-84, 84):
        s.append(ellipse(x, -54, 36, 26, fill=armor[0], grad=armor[1], ol=4))
        s.append(capsule(x, -64, 50, 8, fill=accent[0], grad=accent[1]))
    s.append(capsule(0, -30, 58, 20, fill=suit[0], grad=suit[1], ol=3))
    # round helmet with an orange crest and a wide visor
    s.append(ellipse(0, 34, 46, 48, fill=armor[0], grad=armor[1], ol=4))
    s.append(poly(sk.band_pts(0, 34, 47, 38, 60, 120, 8), fill=accent[0], grad=accent[1]))
    s.append(ellipse(-44, 24, 11, 14, fill=accent[0], grad=accent[1], ol=3))
    s.append(ellipse(-44, 24, 5, 7, fill="#6FF5FF"))
    s.append(ellipse(4, 6, 28, 20, fill=skin[0], grad=skin[1], ol=3))
    s.append(capsule(8, 0, 12, 3.4, fill=MOUTH))
    s.append(rrect(6, 32, 78, 28, 13, fill=visor[0], grad=visor[1], ol=4))
    s.append(poly([(-20, 42), (-4, 42), (-16, 24), (-30, 24)], fill="#FFFFFF90"))
    s.append(capsule(24, 40, 22, 4, fill="#FFFFFFB0"))
    s.append(ellipse(-8, 66, 16, 6, fill="#FFFFFFA0", rot=12))
    return s


def bust_vanguard():
    skin = ("#DBA37C", "#F2C9A6")
    tunic = ("#1F3A8A", "#3B62C9")
    plate = ("#8D99A8", "#EEF2F7")
    plume = ("#B3201F", "#F0463A")
    gold = ("#B8861F", "#F6D36A")
    s = []
    # spear standing behind the right shoulder, round shield on the far arm
    s.append(rrect(80, 0, 12, 190, 6, fill="#5A3A22", grad="#8C6038", ol=3, rot=-10))
    s.append(poly(sk.rot_pts([(80, 86), (94, 110), (80, 150), (66, 110)], -10, 80, 0), fill=plate[0],
                  grad="#F4F8FC", ol=4))
    s.append(ellipse(-80, -40, 56, fill=gold[0], grad=gold[1], ol=4))
    s.append(ellipse(-80, -40, 46, fill=tunic[0], grad=tunic[1]))
    s.append(ellipse(-80, -40, 14, fill=gold[0], grad=gold[1], ol=3))
    # the plume curling back off the crest
    s.append(poly([(0, 84), (-30, 98), (-68, 92), (-96, 64), (-80, 70), (-52, 74), (-24, 68), (-4, 62)],
                  fill=plume[0], grad=plume[1], ol=4))
    s += shoulders(tunic, top=-32)
    s.append(poly([(-50, -150), (50, -150), (56, -60), (30, -40), (-30, -40), (-56, -60)],
                  fill=plate[0], grad=plate[1], ol=4))
    s.append(poly([(0, -56), (12, -80), (0, -104), (-12, -80)], fill=gold[0], grad=gold[1], ol=2))
    for x, r in ((-78, 14), (78, -14)):
        s.append(ellipse(x, -52, 38, 26, fill=plate[0], grad=plate[1], ol=4, rot=r))
        s.append(capsule(x, -62, 54, 7, fill=gold[0], grad=gold[1], rot=r))
    s += neck(skin)
    # plate helm: the face shows through its opening, a nose guard down the middle
    s.append(ellipse(0, 36, 44, 50, fill=plate[0], grad=plate[1], ol=4))
    s.append(rrect(4, 22, 52, 48, 18, fill=skin[0], grad=skin[1], ol=3))
    s += face(skin, "#4A3A2A", cy=30, mouth=False)
    s.append(capsule(4, 6, 12, 3.4, fill=MOUTH))
    s.append(capsule(4, 51, 62, 10, fill=gold[0], grad=gold[1], ol=3))
    s.append(rrect(8, 36, 7, 22, 3, fill=plate[0], grad=plate[1], ol=2))
    s.append(ellipse(-18, 72, 14, 6, fill="#FFFFFFA0", rot=16))
    s.append(capsule(0, 84, 16, 10, fill=gold[0], grad=gold[1], ol=3))
    return s


BUSTS = {
    "Tempest": bust_tempest,
    "Titan": bust_titan,
    "Archer": bust_archer,
    "Blaster": bust_blaster,
    "Vanguard": bust_vanguard,
}


def rays(color, r_in, r_out, count=12, width=9, cx=0.0, cy=0.0):
    """Soft light rays behind a bust."""
    out = []
    for i in range(count):
        a0 = 360.0 * i / count
        out.append(poly(sk.band_pts(cx, cy, r_out, r_in, a0, a0 + width, 2), fill=color))
    return out


def hud_portrait(name):
    back = BACK[name]
    half, corner = 68, 46
    window = [(x, y) for x, y in sk.rrect_pts(2 * half - 4, 2 * half - 4, corner - 2, 8)]
    shapes = [rrect(0, 0, 2 * half, 2 * half, corner, fill=back[0], grad=back[1], ol=4)]
    shapes += sk.clip(rays("#FFFFFF18", 20, 100, 10, 12, 0, 20), window)
    shapes += sk.clip(sk.place(BUSTS[name](), 0.84, 0, -12), window)
    shapes.append(poly(sk.band_pts(0, 0, half - 3, half - 9, 110, 160, 8), fill="#FFFFFF40"))
    return sk.sprite("hero" + name, (200, 200), shapes)


CARD = (232, 292, 30)


def card(name, selected):
    back = BACK[name]
    w, h, r = CARD
    window = sk.rrect_pts(w - 16, h - 16, r - 8, 8)
    shapes = []
    if selected:
        for grow, a in ((22, "#FFD84A30"), (14, "#FFD84A50"), (7, "#FFE58A80")):
            shapes.append(rrect(0, 0, w + grow, h + grow, r + grow / 2, fill=a))
    frame = ("#C98A12", "#FFF1A8") if selected else ("#3A4152", "#8690A4")
    shapes.append(rrect(0, 0, w, h, r, fill=frame[0], grad=frame[1], ol=4))
    inner = [rrect(0, 0, w - 16, h - 16, r - 8, fill=back[0], grad=back[1], ol=3)]
    inner += sk.clip(rays("#FFFFFF22", 30, 200, 14, 10, 0, 40), window)
    inner += sk.clip(sk.place(BUSTS[name](), 1.12, 0, -6), window)
    # a dark fade at the foot so the name plate laid over the card stays readable
    inner += sk.clip([poly([(-120, -150), (120, -150), (120, -90), (-120, -90)], fill="#000000A0",
                           grad="#00000000")], window)
    inner.append(poly(sk.band_pts(-(w - 16) / 2 + r, (h - 16) / 2 - r, r - 12, r - 18, 95, 175, 8),
                      fill="#FFFFFF50"))
    if not selected:
        inner = sk.recolor(inner, sk.dim)
    shapes += inner
    if selected:
        for x, y, s in ((-w / 2 + 12, h / 2 - 12, 14), (w / 2 - 12, -h / 2 + 12, 12), (w / 2 - 22, h / 2 - 6, 8)):
            shapes.append(star(x, y, s, s * 0.32, 4, fill="#FFFFFF", grad="#FFFBD0"))
    suffix = "Select" if selected else "UnSelect"
    return sk.sprite("hero" + name + suffix, (w + 28, h + 28), shapes)


def big(name):
    back = BACK[name]
    size = (420, 460)
    window = [(-205, -226), (205, -226), (205, 226), (-205, 226)]
    shapes = [ellipse(0, 40, 196, fill=sk.alpha(back[1], 0.35))]
    shapes.append(ellipse(0, 40, 170, fill=back[0], grad=back[1], ol=5))
    shapes += rays("#FFFFFF22", 40, 166, 16, 8, 0, 40)
    shapes.append(ring(0, 40, 170, 10, "#FFE58A", "#FFFFFF"))
    shapes += sk.clip(sk.place(BUSTS[name](), 1.75, 0, -2), window)
    return sk.sprite("hero" + name + "Big", size, shapes)


def ring(x, y, r, t, fill, grad):
    return sk.ring(x, y, r, t, fill=fill, grad=grad, ol=3)


def all_sprites():
    out = []
    for name in BUSTS:
        out += [hud_portrait(name), card(name, True), card(name, False), big(name)]
    return out


if __name__ == "__main__":
    sk.write(OUT, all_sprites())
    print("wrote", os.path.normpath(OUT))
